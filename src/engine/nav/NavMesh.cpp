/*
 * Builds a tiled navigation mesh from boxes with Recast and answers point and path queries on it
 * with Detour. Build fixes the settings, origin and tile grid, then runs BuildTile for each grid
 * cell; RebuildAreas later reruns it for just the tiles near a change. Obstacles are first reduced
 * to footprints, flat convex outlines with a height range, which are cut out of the floor. Nearest
 * and Reachable need a mesh with polygons and answer false without one.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/util/Log.h"

namespace eng {

namespace {

// Polygon ids are 32 bits: tile bits + poly bits must leave room for the salt.
constexpr int kMaxPolysPerTile = 1 << 12;
// Detour polygons hold at most six vertices (DT_VERTS_PER_POLYGON), so Recast must not be asked
// for more.
constexpr int kMaxVertsPerPoly = 6;
// A default dtQueryFilter passes only polygons with some flag set, so a polygon left at 0 is
// invisible to the queries below.
constexpr unsigned short kWalkFlag = 1;

class BuildContext : public rcContext {
  public:
    BuildContext() : rcContext(true) {}

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) Log::Warning("navmesh: " + std::string(msg, size_t(std::max(len, 0))));
    }
};

// Ties each Recast object to its own free function, so the many early returns in BuildTile release
// whatever was allocated so far.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

std::array<glm::vec3, 8> Corners(const NavBox& b) {
    std::array<glm::vec3, 8> out;
    const glm::vec3 h = b.size * 0.5f;
    // The three low bits of i choose the signs of x, y and z: i = 5 (binary 101) gives +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local =
            b.center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        out[size_t(i)] = glm::vec3(b.world * glm::vec4(local, 1.0f));
    }
    return out;
}

// The top face of a walkable box, as two triangles (world corners 0..3).
std::array<glm::vec3, 4> TopFace(const NavBox& b) {
    const glm::vec3 h = b.size * 0.5f;
    std::array<glm::vec3, 4> out;
    const glm::vec2 xz[4] = {{-h.x, -h.z}, {h.x, -h.z}, {h.x, h.z}, {-h.x, h.z}};
    for (int i = 0; i < 4; ++i)
        out[size_t(i)] = glm::vec3(b.world * glm::vec4(b.center + glm::vec3(xz[i].x, h.y, xz[i].y), 1.0f));
    return out;
}

// Positive when o, a, b turn counter-clockwise, zero when they lie on a line: (0,0), (1,0), (0,1)
// gives 1.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

// Drops the box's eight world corners onto the xz plane and wraps them in a convex hull. A tilted
// box is thus treated as an upright prism over its whole height range.
NavFootprint NavFootprint::Of(const NavBox& box) {
    NavFootprint f;
    std::vector<glm::vec2> pts;
    f.minY = 1e30f;
    f.maxY = -1e30f;
    for (const glm::vec3& c : Corners(box)) {
        pts.emplace_back(c.x, c.z);
        f.minY = std::min(f.minY, c.y);
        f.maxY = std::max(f.maxY, c.y);
    }
    // Convex hull of the projected corners (monotone chain), counter-clockwise.
    std::sort(pts.begin(), pts.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // The lower and upper runs share this buffer, so it has room for both. Popping on a cross
    // product of 0 also removes repeated points, such as the top and bottom corners of an upright
    // box that project onto each other.
    std::vector<glm::vec2> hull(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    // Walks back for the upper run; t stops the popping from eating into the finished lower run.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0.0f) --k;
        hull[k++] = pts[i - 1];
    }
    // The upper run ends on the starting point again, so that last entry is dropped.
    hull.resize(k > 1 ? k - 1 : k);
    f.outline = std::move(hull);
    f.lo = f.hi = f.outline.empty() ? glm::vec2(0.0f) : f.outline[0];
    for (glm::vec2 p : f.outline) {
        f.lo = glm::min(f.lo, p);
        f.hi = glm::max(f.hi, p);
    }
    return f;
}

// Strictly inside only: a point on an edge has a cross product of 0 and counts as outside. The
// test relies on the outline being counter-clockwise.
bool NavFootprint::Contains(glm::vec2 xz) const {
    if (outline.size() < 3) return false;
    for (size_t i = 0; i < outline.size(); ++i)
        if (Cross(outline[i], outline[(i + 1) % outline.size()], xz) <= 0.0f) return false;
    return true;
}

NavMesh::NavMesh() = default;

NavMesh::~NavMesh() {
    Free();
}

// Detour's free functions accept null, so this also works before the first build and after a
// half-finished one. The cleared pointers make later queries answer false.
void NavMesh::Free() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
    tilesX_ = tilesZ_ = 0;
}

bool NavMesh::Empty() const {
    return PolyCount() == 0;
}

int NavMesh::TileCount() const {
    if (!mesh_) return 0;
    int n = 0;
    // The const pointer selects the public getTile overload; the non-const one is private.
    // getMaxTiles is the capacity, and a slot without a header holds no tile.
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) ++n;
    return n;
}

int NavMesh::PolyCount() const {
    if (!mesh_) return 0;
    int n = 0;
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

// True means the grid was set up, not that it has polygons: a tile may stay empty or fail on its
// own, and Empty() tells whether anything is walkable. The previous mesh is gone even when this
// returns false.
bool NavMesh::Build(const std::vector<NavBox>& surfaces, const std::vector<NavBox>& obstacles,
                    const NavMeshSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    Free();
    settings_ = settings;
    // The cell sizes are divisors below, so they must stay above zero. Recast needs a walkable
    // height of at least three cells, hence the floor on agentHeight.
    settings_.cellSize = std::max(settings_.cellSize, 0.01f);
    settings_.cellHeight = std::max(settings_.cellHeight, 0.01f);
    settings_.agentRadius = std::max(settings_.agentRadius, 0.0f);
    settings_.agentHeight = std::max(settings_.agentHeight, settings_.cellHeight * 3.0f);
    settings_.agentClimb = std::max(settings_.agentClimb, 0.0f);
    settings_.tileCells = std::clamp(settings_.tileCells, 8, 256);
    if (surfaces.empty()) {
        lastBuildMs_ = 0.0;
        return false;
    }

    // Only the top faces of surfaces set the extent; an obstacle reaching past the floor does not
    // enlarge the grid.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const NavBox& s : surfaces)
        for (const glm::vec3& c : TopFace(s)) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
    const float ch = settings_.cellHeight;
    const float ts = float(settings_.tileCells) * settings_.cellSize;
    // Heights on whole cells below the lowest floor, so a flat floor samples exactly.
    origin_ = {lo.x, (std::floor(lo.y / ch) - 4.0f) * ch, lo.z};
    top_ = hi.y + settings_.agentHeight + settings_.agentClimb + ch * 4.0f;
    // A partly covered tile counts as a whole one: with ts = 4, a floor 10 wide takes ceil(2.5) =
    // 3 tiles. A floor with no width still gets one.
    tilesX_ = std::max(1, int(std::ceil((hi.x - lo.x) / ts)));
    tilesZ_ = std::max(1, int(std::ceil((hi.z - lo.z) / ts)));

    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    dtNavMeshParams params{};
    params.orig[0] = origin_.x;
    params.orig[1] = origin_.y;
    params.orig[2] = origin_.z;
    params.tileWidth = ts;
    params.tileHeight = ts;
    params.maxTiles = tilesX_ * tilesZ_;
    // With 32-bit ids, init fails if fewer than 10 bits remain for the salt. The polygons take 12,
    // which leaves 10 for tiles, so a grid of more than 1024 tiles is turned down here.
    params.maxPolys = kMaxPolysPerTile;
    if (!mesh_ || !query_ || dtStatusFailed(mesh_->init(&params)) ||
        dtStatusFailed(query_->init(mesh_, 2048))) {
        Log::Warning("navmesh: cannot set up a mesh of " + std::to_string(params.maxTiles) + " tiles");
        Free();
        return false;
    }
    std::vector<NavFootprint> prints;
    prints.reserve(obstacles.size());
    for (const NavBox& o : obstacles) prints.push_back(NavFootprint::Of(o));
    for (int ty = 0; ty < tilesZ_; ++ty)
        for (int tx = 0; tx < tilesX_; ++tx) BuildTile(tx, ty, surfaces, prints);
    lastBuildMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return true;
}

// Pass the full surface and obstacle lists, as each touched tile is built from scratch. An
// obstacle that moved needs both its old and new bounds in areas. The grid and its height range
// stay as Build set them. Returns how many tiles were redone, including any that came out empty.
int NavMesh::RebuildAreas(const std::vector<std::pair<glm::vec2, glm::vec2>>& areas,
                          const std::vector<NavBox>& surfaces, const std::vector<NavBox>& obstacles) {
    if (!mesh_ || areas.empty()) return 0;
    const auto started = std::chrono::steady_clock::now();
    const float cs = settings_.cellSize;
    const float ts = float(settings_.tileCells) * cs;
    // An obstacle's reach: the erosion around it and the tile border that samples it.
    const float grow = (std::ceil(settings_.agentRadius / cs) + 4.0f) * cs;
    // Tiles are marked first and built afterwards, so overlapping areas do not build one twice.
    std::vector<char> touched(size_t(tilesX_ * tilesZ_), 0);
    for (const auto& [lo, hi] : areas) {
        // The areas' y is world z. With cellSize 0.25, agentRadius 0.5, ts 8 and origin 0, grow is
        // 1.5, so x from 7 to 9 widens to 5.5 to 10.5 and marks tiles 0 and 1. Clamping makes an
        // area outside the grid mark the nearest edge tile.
        const int x0 = std::clamp(int(std::floor((lo.x - grow - origin_.x) / ts)), 0, tilesX_ - 1);
        const int x1 = std::clamp(int(std::floor((hi.x + grow - origin_.x) / ts)), 0, tilesX_ - 1);
        const int z0 = std::clamp(int(std::floor((lo.y - grow - origin_.z) / ts)), 0, tilesZ_ - 1);
        const int z1 = std::clamp(int(std::floor((hi.y + grow - origin_.z) / ts)), 0, tilesZ_ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) touched[size_t(z * tilesX_ + x)] = 1;
    }
    std::vector<NavFootprint> prints;
    prints.reserve(obstacles.size());
    for (const NavBox& o : obstacles) prints.push_back(NavFootprint::Of(o));
    int n = 0;
    for (int z = 0; z < tilesZ_; ++z)
        for (int x = 0; x < tilesX_; ++x)
            if (touched[size_t(z * tilesX_ + x)]) {
                BuildTile(x, z, surfaces, prints);
                ++n;
            }
    lastBuildMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return n;
}

// Returns true for a tile that legitimately ends up empty and false when a step fails. Either way
// the old tile is already gone, so a failure leaves a gap in the mesh.
bool NavMesh::BuildTile(int tx, int ty, const std::vector<NavBox>& surfaces,
                        const std::vector<NavFootprint>& obstacles) {
    const NavMeshSettings& s = settings_;
    const float cs = s.cellSize, ch = s.cellHeight;
    const float ts = float(s.tileCells) * cs;
    // addTile refuses a place that is taken, so the old tile goes first. If there is none the ref
    // is 0 and the call does nothing.
    mesh_->removeTile(mesh_->getTileRefAt(tx, ty, 0), nullptr, nullptr);

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = 45.0f;
    // Height and radius round up and climb rounds down, so the agent is never taken for smaller or
    // more agile than it is. With cells of 0.25, height 1.8 becomes 8 cells, radius 0.3 becomes 2
    // and climb 0.4 becomes 1.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / ch));
    cfg.walkableClimb = int(std::floor(s.agentClimb / ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cs));
    cfg.maxEdgeLen = int(3.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are in cells: isolated islands under 64 are dropped, and regions under 400 are
    // merged into neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.tileSize = s.tileCells;
    // The border lets erosion and region building see the floor beyond the tile, so that
    // neighbouring tiles meet at their edges. A radius of 2 cells gives a border of 5, and 32 tile
    // cells then make a field 42 wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cs * 6.0f;
    cfg.detailSampleMaxError = ch;
    const float pad = float(cfg.borderSize) * cs;
    cfg.bmin[0] = origin_.x + float(tx) * ts - pad;
    cfg.bmin[1] = origin_.y;
    cfg.bmin[2] = origin_.z + float(ty) * ts - pad;
    cfg.bmax[0] = origin_.x + float(tx + 1) * ts + pad;
    cfg.bmax[1] = top_;
    cfg.bmax[2] = origin_.z + float(ty + 1) * ts + pad;

    // The floor triangles that reach into this tile.
    std::vector<float> verts;
    std::vector<int> tris;
    for (const NavBox& b : surfaces) {
        const std::array<glm::vec3, 4> q = TopFace(b);
        glm::vec3 qlo = q[0], qhi = q[0];
        for (const glm::vec3& c : q) {
            qlo = glm::min(qlo, c);
            qhi = glm::max(qhi, c);
        }
        if (qhi.x < cfg.bmin[0] || qlo.x > cfg.bmax[0] || qhi.z < cfg.bmin[2] || qlo.z > cfg.bmax[2])
            continue;
        // Three floats make a vertex, so the second floor starts at base 4 and adds triangles
        // 4,5,6 and 4,6,7.
        const int base = int(verts.size() / 3);
        for (const glm::vec3& c : q) verts.insert(verts.end(), {c.x, c.y, c.z});
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (tris.empty()) return true;

    BuildContext ctx;
    Heightfield hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    const int ntris = int(tris.size() / 3);
    // Every face is a floor, whichever way it winds.
    std::vector<unsigned char> areas(size_t(ntris), RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&ctx, verts.data(), int(verts.size() / 3), tris.data(), areas.data(), ntris,
                              *hf, cfg.walkableClimb))
        return false;
    Compact chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        return false;
    // The compact field holds all that the later steps need, so the larger one is released early.
    hf.reset();

    // Solid pieces come out before the erosion so the agent radius keeps clear of them too.
    for (const NavFootprint& f : obstacles) {
        // A box seen edge-on from above has no area to cut out.
        if (f.outline.size() < 3) continue;
        if (f.hi.x < cfg.bmin[0] || f.lo.x > cfg.bmax[0] || f.hi.y < cfg.bmin[2] || f.lo.y > cfg.bmax[2])
            continue;
        std::vector<float> poly;
        // Only x and z of these points matter; the height range is passed separately. It starts an
        // agent height below the obstacle, so floor without headroom is closed too: for
        // agentHeight 1.8, a box hanging at 1.5 blocks a floor at 0, while one at 3 leaves it
        // open.
        for (glm::vec2 p : f.outline) poly.insert(poly.end(), {p.x, f.minY, p.y});
        rcMarkConvexPolyArea(&ctx, poly.data(), int(f.outline.size()), f.minY - s.agentHeight, f.maxY + ch,
                             RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    // rcBuildRegions grows its regions from this distance field, so it has to come first and after
    // the erosion.
    if (!rcBuildDistanceField(&ctx, *chf)) return false;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
    Contours cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return false;
    if (cset->nconts == 0) return true;
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
    Detail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return false;
    if (pmesh->npolys == 0) return true;
    // The polygon limit is the one given to init, and Detour keeps vertex indices in 16 bits.
    // Checking here lets the warning name the tile.
    if (pmesh->npolys >= kMaxPolysPerTile || pmesh->nverts >= 0xffff) {
        Log::Warning("navmesh: tile " + std::to_string(tx) + "," + std::to_string(ty) +
                     " has too many polygons");
        return false;
    }
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    p.tileX = tx;
    p.tileY = ty;
    p.tileLayer = 0;
    std::copy(pmesh->bmin, pmesh->bmin + 3, p.bmin);
    std::copy(pmesh->bmax, pmesh->bmax + 3, p.bmax);
    p.cs = cs;
    p.ch = ch;
    // The tree lets findNearestPoly skip most polygons of a tile instead of testing each one.
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&p, &data, &dataSize)) return false;
    // With DT_TILE_FREE_DATA the mesh owns the buffer once addTile succeeds; after a failure it is
    // still ours to free.
    if (dtStatusFailed(mesh_->addTile(data, dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        return false;
    }
    return true;
}

// The limit applies to horizontal distance only; vertically the search reaches the agent height,
// or 2 if that is more. out may be null and is written only on success.
bool NavMesh::Nearest(glm::vec3 p, glm::vec3* out, float maxDistance) const {
    if (!query_ || Empty()) return false;
    dtQueryFilter filter;
    const float height = std::max(settings_.agentHeight, 2.0f);
    // Small boxes are cheap and usually enough, so the search widens step by step. A maxDistance
    // of 3 tries 0.25, 1 and 3, then stops.
    for (float r : {0.25f, 1.0f, 4.0f, 16.0f, maxDistance}) {
        r = std::min(r, maxDistance);
        const float ext[3] = {r, height, r};
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusSucceed(query_->findNearestPoly(&p.x, ext, &filter, &ref, nearest)) && ref) {
            const glm::vec3 q(nearest[0], nearest[1], nearest[2]);
            // The search area is a square, so a hit near its corner can lie beyond maxDistance:
            // (3, 3) is about 4.24 away when the limit is 3.
            if (glm::length(glm::vec2(q.x - p.x, q.z - p.z)) > maxDistance + 1e-4f) return false;
            if (out) *out = q;
            return true;
        }
        if (r >= maxDistance) break;
    }
    return false;
}

// Both ends are snapped to the mesh first, and tolerance limits how far b may be moved.
bool NavMesh::Reachable(glm::vec3 a, glm::vec3 b, float tolerance) const {
    if (!query_ || Empty()) return false;
    glm::vec3 sa, sb;
    if (!Nearest(a, &sa) || !Nearest(b, &sb, tolerance)) return false;
    dtQueryFilter filter;
    // The snapped points already lie on the mesh, so a narrow box is enough to find their
    // polygons.
    const float ext[3] = {0.05f, std::max(settings_.agentHeight, 2.0f), 0.05f};
    dtPolyRef ra = 0, rb = 0;
    float tmp[3];
    if (dtStatusFailed(query_->findNearestPoly(&sa.x, ext, &filter, &ra, tmp)) || !ra) return false;
    if (dtStatusFailed(query_->findNearestPoly(&sb.x, ext, &filter, &rb, tmp)) || !rb) return false;
    // A route through more polygons than this is cut short and therefore counts as unreachable.
    constexpr int kMaxPath = 256;
    dtPolyRef path[kMaxPath];
    int n = 0;
    if (dtStatusFailed(query_->findPath(ra, rb, &sa.x, &sb.x, &filter, path, &n, kMaxPath)) || n == 0)
        return false;
    // findPath also succeeds with a partial route to the closest polygon it could get to, so only
    // a path ending in b's polygon proves a connection.
    return path[n - 1] == rb;
}

}  // namespace eng
