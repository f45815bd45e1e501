// The option logic's answers to the app box: "OnAddApp" becomes
// "OnAddCustomApp" for the app page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notify/GeneralNotify.h"
#include "tools/LogicOption.h"

namespace {

struct Heard : IGeneralObserver {
    std::vector<std::wstring> names;
    int OnNotify(std::wstring name, int) override {
        names.push_back(name);
        return 0;
    }
};

TEST(LogicOption, AnswersTheAddTileWithTheAddProgramDialogsNotification) {
    Heard heard;
    AddGeneralObserver(L"OnAddCustomApp", &heard);
    {
        CLogicOption option;
        FireGeneralNotify(L"OnAddApp", 0);
        EXPECT_EQ(std::vector<std::wstring>{L"OnAddCustomApp"}, heard.names);
        EXPECT_EQ(0, option.GetEditFlag());
    }
    // Gone with the panel.
    FireGeneralNotify(L"OnAddApp", 0);
    EXPECT_EQ(1u, heard.names.size());
    RemoveGeneralObserver(L"OnAddCustomApp", &heard);
}

}  // namespace
