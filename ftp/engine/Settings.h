// The FTP client's settings: every key of theSettings with its default, and their load from and
// save to the registry.
#pragma once

#include "ftp/engine/PropertyMap.h"

// The name under which the settings are kept in the registry (below "\SOFTWARE\Apps\").
inline constexpr const WCHAR* kSettingsRegistryName = u"Brantimo Software\\TolvFTP\\Settings";

// Puts the default of every key that has one into the map.
void PutDefaultSettings(CPropertyMap& map);

// Fills theSettings with the defaults and the registry's values over them, then hands the
// bandwidth limit and the data-port range to the socket engine, and loads the address book.
// Always succeeds: a missing
// registry key (the first start) leaves the defaults.
BOOL LoadSettings();
// Writes the whole of theSettings to the registry.
void SaveSettings();
