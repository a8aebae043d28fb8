/*
 * Appends without looking for an equal key, so the records keep their order of arrival.
 */
#include "game/save/DataState.h"

#include <utility>

void DataState::AddItem(SaveData item) { items.push_back(std::move(item)); }
