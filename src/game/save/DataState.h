#pragma once

#include <vector>

#include "game/save/SaveData.h"

/// Everything the save file holds: the records in the order in which their
/// keys were first stored.
class DataState {
public:
    void AddItem(SaveData item);

    bool operator==(const DataState&) const = default;

    std::vector<SaveData> items;
};
