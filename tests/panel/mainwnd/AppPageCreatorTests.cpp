// The app page's two entries: the creator of the panel's page of Data 1 and
// the class name skins may build it by.
#include <gtest/gtest.h>

#include "builder/ClassRegistry.h"
#include "classes/AppBoxClasses.h"
#include "pages/AppPageCreator.h"
#include "pages/PanelPages.h"

TEST(AppPageCreator, TheFirstTabsPageIsTheAppPageAlsoKnownByItsClassName) {
    RegisterAppPageCreator();
    EXPECT_EQ(&CreateAppPage, GetPanelPageCreator(kPanelPageApp));
    for (int kind = kPanelPageGames; kind <= kPanelPageSuggest; ++kind)
        EXPECT_NE(&CreateAppPage, GetPanelPageCreator(kind)) << kind;
    SetPanelPageCreator(kPanelPageApp, nullptr);

    RegisterAppBoxClasses();
    EXPECT_TRUE(IsElementClassRegistered("CPageApp"));
}
