/*
 * Takes both texts by value and moves them in unchanged.
 */
#include "game/save/SaveData.h"

#include <utility>

SaveData::SaveData(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}
