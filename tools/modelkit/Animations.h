#pragma once
// Animation controllers of the characters, from animations/<Name>.json: parameters, layers of
// states with transitions, and clips that pose the characters' rigid parts by bone. A source
// holds one controller for several characters ("characters": template path -> its bone prefix,
// sound prefix, aiming hand and renamed bones); each gets Animations/<path>_Controller.json with
// its own bone names, checked against the character's template.
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace modelkit {

// Object names of each built template, by template path under Prefabs/ ("Tolvek/Tolvek_Prefab").
using TemplateNames = std::map<std::string, std::set<std::string>>;

// Writes the controllers of every source; returns how many. Throws content::ContentError naming
// the source file and the place.
int BuildControllers(const std::filesystem::path& aSources, const TemplateNames& aTemplates,
                     const std::filesystem::path& aOut);

}  // namespace modelkit
