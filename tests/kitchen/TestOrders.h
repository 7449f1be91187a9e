#pragma once
// Test orders written line by line.
#include <memory>
#include <vector>

#include "core/InfoCharaster.h"
#include "core/ScriptebleObjectLevel.h"

// One line of a test order: kind, grade, salt grade or -1, grilled.
struct Line {
    TypeSell kind;
    int grade;
    int salt = -1;
    bool grill = false;
};

inline InfoCharaster Order(const std::vector<Line>& lines) {
    InfoCharaster o;
    bool anySalt = false, anyGrill = false;
    for (const Line& l : lines) {
        o._typeCell.push_back(l.kind);
        o.Index.push_back(l.grade);
        o.Salt.push_back(SailInfo{l.salt >= 0, l.salt < 0 ? 0 : l.salt});
        o.Grill.push_back(l.grill);
        anySalt |= l.salt >= 0;
        anyGrill |= l.grill;
    }
    if (!anySalt) o.Salt.clear();
    if (!anyGrill) o.Grill.clear();
    return o;
}

inline std::shared_ptr<ScriptebleObjectLevel> Def(std::vector<InfoCharaster> customers) {
    auto d = std::make_shared<ScriptebleObjectLevel>();
    d->Info = std::move(customers);
    return d;
}
