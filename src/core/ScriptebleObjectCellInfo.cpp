/*
 * Answers catalog lookups by scanning the rows for a kind, or for a kind and grade in the salt
 * table, and then checking the grade against the list about to be read. Each getter goes through
 * one of the two Find methods.
 */
#include "core/ScriptebleObjectCellInfo.h"

#include <cstddef>

namespace {
template <class V>
bool InRange(const V& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size();
}
}  // namespace

// The pointer leads into the Info vector, so it must not be kept across a change to that vector.
const ::Info* ScriptebleObjectCellInfo::FindRow(TypeSell _type) const {
    for (const auto& row : Info)
        if (row._typeCell == _type) return &row;
    return nullptr;
}

const ::SaltInfo* ScriptebleObjectCellInfo::FindSaltRow(TypeSell _type, int _Index) const {
    for (const auto& row : SaltInfo)
        if (row._typeCell == _type && row.Index == _Index) return &row;
    return nullptr;
}

eng::Sprite ScriptebleObjectCellInfo::GetCellSprite(TypeSell _type, int _Index) const {
    const ::Info* row = FindRow(_type);
    return row && InRange(row->Icons, _Index) ? row->Icons[std::size_t(_Index)] : eng::Sprite{};
}

eng::Template ScriptebleObjectCellInfo::GetCellModel(TypeSell _type, int _Index) const {
    const ::Info* row = FindRow(_type);
    // Checked against Model itself, which can be empty while Icons is filled.
    return row && InRange(row->Model, _Index) ? row->Model[std::size_t(_Index)] : eng::Template{};
}

eng::Sprite ScriptebleObjectCellInfo::GetCellNewSpriteInSalt(TypeSell _type, int _Index,
                                                             int _indexSalt) const {
    const ::SaltInfo* row = FindSaltRow(_type, _Index);
    return row && InRange(row->Icons, _indexSalt) ? row->Icons[std::size_t(_indexSalt)] : eng::Sprite{};
}

bool ScriptebleObjectCellInfo::CheckThereisIndex(TypeSell _type, int _Index) const {
    const ::Info* row = FindRow(_type);
    // A missing kind has no grades to merge into.
    if (!row) return false;
    // Grades count from 0: with three icons, an item of grade 2 asks for 3, which equals the size,
    // so there is no next grade.
    return _Index != static_cast<int>(row->Icons.size());
}

std::string ScriptebleObjectCellInfo::GetCellName(TypeSell _type, int _Index) const {
    const ::Info* row = FindRow(_type);
    return row && InRange(row->Names, _Index) ? row->Names[std::size_t(_Index)] : std::string{};
}

int ScriptebleObjectCellInfo::GetGradeCount(TypeSell _type) const {
    const ::Info* row = FindRow(_type);
    // Icons alone sets the number of grades; Model and Names are not consulted.
    return row ? static_cast<int>(row->Icons.size()) : 0;
}
