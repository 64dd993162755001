// The content generators write only the component kinds of their hand-kept list, so the list must
// be exactly what the game registers: a kind missing there cannot be authored, a kind listed but
// not registered would make the game refuse a generated document.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameKinds.h"
#include "platform/core/TypeRegistry.h"

TEST(GameKinds, TheGeneratorsListOfKindsIsWhatTheGameRegisters) {
    const std::filesystem::path list =
        std::filesystem::path(TOLVEK_TEST_ASSETS).parent_path() / "tools/content/AvailableKinds.txt";
    std::ifstream in(list);
    ASSERT_TRUE(in) << list;
    std::vector<std::string> listed;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        for (std::string kind; words >> kind;) listed.push_back(kind);
    }
    std::sort(listed.begin(), listed.end());

    RegisterGameKinds();
    const std::vector<std::string> registered = platform::TypeRegistry::ComponentNames();
    std::vector<std::string> onlyListed, onlyRegistered;
    std::set_difference(listed.begin(), listed.end(), registered.begin(), registered.end(),
                        std::back_inserter(onlyListed));
    std::set_difference(registered.begin(), registered.end(), listed.begin(), listed.end(),
                        std::back_inserter(onlyRegistered));
    auto join = [](const std::vector<std::string>& aNames) {
        std::string text;
        for (const std::string& name : aNames) text += " " + name;
        return text;
    };
    EXPECT_TRUE(onlyListed.empty()) << "listed but not registered:" << join(onlyListed);
    EXPECT_TRUE(onlyRegistered.empty()) << "registered but not listed:" << join(onlyRegistered);
}
