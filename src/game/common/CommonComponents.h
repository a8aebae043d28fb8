#pragma once

/// Makes the shared gameplay components nameable in data files.
void RegisterCommonComponents();
