/*
 * Opens the character shop on a stepped world, drives it with injected taps and drags, and checks
 * the pages, the save data, the sounds and the dialog that ends up in front. Open and TapPage
 * carry most tests: one settles the shop, the other brings a page into view and presses its
 * button. Because a tap rebuilds the pages, they are looked up by name again rather than kept. The
 * SnapScrollRectRules tests need no world and check the paging arithmetic on plain numbers.
 */
#include "DialogScreenFixture.h"

#include "engine/ui/UIImage.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "game/ui/ChacShopDialog.h"
#include "game/ui/ChacShopItemUI.h"
#include "game/ui/Indicator.h"
#include "game/ui/SnapScrollRect.h"

namespace Torvik::Aeloria::testing {
namespace {

using Veilbox::DialogType;
using Veilbox::ShowType;

/// Five characters priced 0, 100, … 400; the shop opened from the menu and settled on its page.
class ChacShopDialogTest : public DialogScreenFixture {
protected:
    // The base set-up comes first because it creates the menu used here, and the roster and quest
    // list are filled before their managers' Init. The "untouched" text is a marker: a test can
    // tell from it whether the menu's counter was rewritten.
    void SetUp() override {
        DialogScreenFixture::SetUp();
        ConfigureRoster(5);
        quests->quests = {{QuestType::CharacterUnlock, 1, 10}};
        shop->Init();
        quests->Init();
        menu->coinCountingTxt->text = "untouched";
    }

    /// The shop, opened and settled; an empty handle (and a failure) when it did not open. A tap
    /// may replace the dialog, so tests hold the handle and check it before each use.
    eng::Ref<ChacShopDialog> Open() {
        dialogs->Show(DialogType::CharacterShop, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
        Frames(10); // past the paging delay
        ChacShopDialog* shopDialog = Current<ChacShopDialog>();
        // EXPECT is used because ASSERT cannot return from a function with a result, so callers
        // check the handle themselves.
        EXPECT_NE(shopDialog, nullptr) << "the shop did not open";
        return shopDialog;
    }
    /// The page of character `index`, or null when there is none; pages are rebuilt after every
    /// tap, so it is found again each time.
    ChacShopItemUI* Page(int index) const {
        eng::GameObject* page = Find("ShopItem" + std::to_string(index));
        return page ? page->GetComponent<ChacShopItemUI>() : nullptr;
    }
    std::string PriceOf(int index) const {
        const ChacShopItemUI* page = Page(index);
        // The marker text makes a comparison fail with the page's number instead of reading
        // through a null pointer.
        return page ? page->priceTxt->text : "<no page " + std::to_string(index) + ">";
    }
    /// Buys or selects the character on `page` with a tap on its button.
    void TapPage(const eng::Ref<ChacShopDialog>& dialog, int page) {
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_TRUE(dialog) << "the shop is gone";
        ASSERT_TRUE(dialog->snapScroll);
        // Tap presses at the button's place on the screen, so its page is brought into view and
        // given a frame to move before the press.
        dialog->snapScroll->SetPage(page);
        world->RunFrame(kFrame);
        Tap("ShopBuy" + std::to_string(page));
    }
};

TEST_F(ChacShopDialogTest, OpensOnTheSelectedCharactersPageWithoutAGlide) {
    data->playerDatas[3].isUnlocked = true;
    data->curPlayerId = 3;
    const eng::Ref<ChacShopDialog> dialog = Open();
    ASSERT_TRUE(dialog && dialog->snapScroll);
    SnapScrollRect& pager = *dialog->snapScroll;
    EXPECT_EQ(pager.screens, 5);
    EXPECT_EQ(pager.index, 3);
    EXPECT_FALSE(pager.lerp);
    // Five pages have four gaps between them, so page 3 rests at 3/4 = 0.75.
    EXPECT_NEAR(pager.scroll->HorizontalNormalizedPosition(), 0.75f, 1e-4f);
    ASSERT_EQ(pager.Indicators().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pager.Indicators()[static_cast<std::size_t>(i)]->imgCmp->Image(),
                  i == 3 ? "art/ui/dot_on.svg" : "art/ui/dot_off.svg");
    }
    EXPECT_EQ(PriceOf(0), "Unlocked");
    EXPECT_EQ(PriceOf(3), "Selected");
    EXPECT_EQ(PriceOf(4), "400");
    ASSERT_NE(Page(3), nullptr);
    EXPECT_EQ(Page(3)->icon->Image(), "art/ui/check.svg");
    EXPECT_EQ(Page(3)->nameTxt->text, "C3") << "each page names its character";
}

TEST_F(ChacShopDialogTest, BuyingWithExactlyThePriceOwnsSelectsAndRefreshes) {
    data->coin = 300;
    const eng::Ref<ChacShopDialog> dialog = Open();
    ASSERT_TRUE(dialog && dialog->coinTxt);
    // The balance equals the price of character 3, so the purchase must pass at equality and leave
    // 300 - 300 = 0.
    EXPECT_EQ(dialog->coinTxt->text, "300");
    ASSERT_NO_FATAL_FAILURE(TapPage(dialog, 3));
    ASSERT_TRUE(dialog && dialog->coinTxt) << "buying closed the shop";
    EXPECT_EQ(dialog->coinTxt->text, "0");
    EXPECT_EQ(data->coin, 0);
    EXPECT_TRUE(data->playerDatas[3].isUnlocked);
    EXPECT_EQ(data->curPlayerId, 3);
    EXPECT_EQ(data->questDatas[0].amount, 1);
    // The menu pads the zero to three digits, whereas the shop's own text shows a plain 0.
    EXPECT_EQ(menu->coinCountingTxt->text, "000") << "the menu's counter follows";
    ASSERT_FALSE(audio->Journal().empty());
    EXPECT_EQ(audio->Journal().back().clip, "unlocked");
    world->RunFrame(kFrame); // the old pages go at the end of the tap's frame
    EXPECT_EQ(PriceOf(3), "Selected");
    EXPECT_EQ(PriceOf(0), "Unlocked");
    EXPECT_EQ(Current<ChacShopDialog>(), dialog.Get());
}

TEST_F(ChacShopDialogTest, ShortOfCoinsOpensTheOutOfCoinDialogInTheShopsPlace) {
    // One coin below the price of 300, the largest balance that must still be refused.
    data->coin = 299;
    const eng::Ref<ChacShopDialog> dialog = Open();
    // Counted after opening, so that only the writes caused by the tap are compared.
    const std::size_t writes = store->WriteCount();
    ASSERT_NO_FATAL_FAILURE(TapPage(dialog, 3));
    EXPECT_EQ(data->coin, 299);
    EXPECT_FALSE(data->playerDatas[3].isUnlocked);
    EXPECT_EQ(data->curPlayerId, 0);
    EXPECT_EQ(store->WriteCount(), writes + 1) << "the data is stored all the same";
    EXPECT_EQ(menu->coinCountingTxt->text, "untouched");
    ASSERT_NE(dialogs->current.Get(), nullptr);
    EXPECT_EQ(dialogs->current->dialogType, DialogType::OutOfCoin);
    ASSERT_EQ(dialogs->dialogs.size(), 1u) << "the shop was replaced";
    world->RunFrame(kFrame);
    EXPECT_EQ(Find("CharacterShop"), nullptr);
}

TEST_F(ChacShopDialogTest, AShortBalanceGreysTheButtonAndSaysHowManyCoinsAreMissing) {
    // The character on page 3 costs 300.
    struct Case {
        int coins;
        bool isShort;
        const char* missing;
    };
    // The balances lie on both sides of the price: 300 - 299 leaves 1 missing, and exactly 300 is
    // already enough.
    const Case cases[] = {
        {0, true, "Need 300 more"}, {299, true, "Need 1 more"}, {300, false, ""}, {5000, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // Set before Open, since the pages take their look from the balance when they are built.
        data->coin = c.coins;
        const eng::Ref<ChacShopDialog> dialog = Open();
        ASSERT_TRUE(dialog);
        ASSERT_NE(Page(3), nullptr);
        const ChacShopItemUI& page = *Page(3);
        EXPECT_EQ(page.priceTxt->text, "300");
        EXPECT_EQ(page.missingTxt->Owner().ActiveInHierarchy(), c.isShort);
        if (c.isShort) {
            EXPECT_EQ(page.missingTxt->text, c.missing);
        }
        EXPECT_EQ(page.unlockBtn->Owner().GetComponent<eng::UIImage>()->Image(),
                  c.isShort ? "art/ui/btn_disabled.svg" : "art/ui/btn_primary.svg");
        EXPECT_TRUE(page.unlockBtn->IsInteractable()) << "a short tap still offers more coins";
        dialog->Close();
        // Half a second for the closed shop to go away, so that the next round opens a new one
        // with its own balance.
        Frames(30);
    }
}

TEST_F(ChacShopDialogTest, OwnedCharactersNeverLookShortAndABuyRefreshesTheOthers) {
    data->coin = 250;
    data->playerDatas[4].isUnlocked = true; // owned, though dearer than the balance
    const eng::Ref<ChacShopDialog> dialog = Open();
    // Pages 4 and 0 are owned, whatever they cost; page 2 is not, but its 200 is covered by the
    // 250 coins.
    for (const int index : {4, 0, 2}) {
        ASSERT_NE(Page(index), nullptr) << index;
        EXPECT_FALSE(Page(index)->missingTxt->Owner().ActiveInHierarchy()) << index;
    }
    ASSERT_NO_FATAL_FAILURE(TapPage(dialog, 2)); // 200 of the 250 coins
    world->RunFrame(kFrame);
    EXPECT_EQ(data->coin, 50);
    ASSERT_NE(Page(1), nullptr);
    ASSERT_NE(Page(3), nullptr);
    // With 50 coins left, page 1 (100) turns from affordable to 50 short, and page 3 (300) goes
    // from 50 short to 250.
    EXPECT_TRUE(Page(1)->missingTxt->Owner().ActiveInHierarchy());
    EXPECT_EQ(Page(1)->missingTxt->text, "Need 50 more");
    EXPECT_EQ(Page(3)->missingTxt->text, "Need 250 more");
}

TEST_F(ChacShopDialogTest, SelectingAnOwnedCharacterAndTappingTheSelectedOne) {
    data->playerDatas[2].isUnlocked = true;
    const eng::Ref<ChacShopDialog> dialog = Open();
    ASSERT_NO_FATAL_FAILURE(TapPage(dialog, 2));
    world->RunFrame(kFrame);
    EXPECT_EQ(data->curPlayerId, 2);
    EXPECT_EQ(PriceOf(2), "Selected");
    EXPECT_EQ(PriceOf(0), "Unlocked");
    ASSERT_NE(Page(0), nullptr);
    EXPECT_EQ(Page(0)->icon->Image(), "art/ui/coin.svg");

    // The handle empties when its object is destroyed, which is how the rebuild is noticed below
    // even though a new page takes the same name.
    const eng::Ref<eng::GameObject> pageBefore = Find("ShopItem2");
    ASSERT_TRUE(pageBefore);
    ASSERT_NO_FATAL_FAILURE(TapPage(dialog, 2));
    world->RunFrame(kFrame);
    EXPECT_EQ(data->curPlayerId, 2);
    EXPECT_EQ(data->coin, 0);
    EXPECT_FALSE(pageBefore) << "the pages are rebuilt after every tap";
    EXPECT_NE(Find("ShopItem2"), nullptr);
    EXPECT_EQ(PriceOf(2), "Selected");
    // The journal covers the whole test, so neither selecting an owned character nor tapping the
    // selected one plays a clip.
    EXPECT_TRUE(audio->Journal().empty());
}

TEST_F(ChacShopDialogTest, ArrowsGlideOnePageAndStopAtTheEnds) {
    const eng::Ref<ChacShopDialog> shop = Open();
    ASSERT_TRUE(shop && shop->snapScroll);
    ChacShopDialog& dialog = *shop; // the arrows move pages only: nothing here replaces the dialog
    SnapScrollRect& pager = *dialog.snapScroll;
    int finalPages = 0;
    pager.OnFinalPage.AddListener([&finalPages] { ++finalPages; });
    Tap("ShopNext");
    EXPECT_EQ(pager.index, 1);
    // Tap runs only two frames, so the glide is still under way here; the 90 frames that follow
    // give it 1.5 seconds to finish.
    EXPECT_TRUE(pager.lerp);
    Frames(90);
    EXPECT_FALSE(pager.lerp) << "the glide arrives";
    EXPECT_NEAR(pager.scroll->HorizontalNormalizedPosition(), 0.25f, 1e-4f);
    // Page 4 is the last, so NextPage leaves the index where it is, yet the listener is still
    // told.
    pager.SetPage(4);
    dialog.NextPage();
    dialog.NextPage();
    EXPECT_EQ(pager.index, 4);
    EXPECT_EQ(finalPages, 2) << "each glide toward the last page tells";
    pager.SetPage(0);
    dialog.PreviewPage();
    EXPECT_EQ(pager.index, 0);
}

TEST_F(ChacShopDialogTest, ASlowDragSettlesOnTheNearestPageAndAFlickMovesOn) {
    const eng::Ref<ChacShopDialog> shop = Open();
    ASSERT_TRUE(shop && shop->snapScroll);
    ChacShopDialog& dialog = *shop; // drags move pages only: nothing here replaces the dialog
    SnapScrollRect& pager = *dialog.snapScroll;
    const eng::Rect view = pager.scroll->Owner().GetComponent<eng::RectTransform>()->ScreenRect();
    const eng::Vec2 centre{view.x + view.width * 0.5f, view.y + view.height * 0.5f};
    const float page = dialog.pageWidth;

    // Held for 0.33 s and pulled 1.4 pages: the view settles on page 1.
    Drag(centre + eng::Vec2{0.4f * page, 0.0f}, centre - eng::Vec2{page, 0.0f}, 20);
    // The whole travel is four pages, so 1.4 pages is 0.35, which lies 0.10 from page 1's point
    // and 0.15 from page 2's.
    EXPECT_EQ(pager.index, 1);
    Frames(120);
    EXPECT_NEAR(pager.scroll->HorizontalNormalizedPosition(), 0.25f, 1e-4f);

    // A quick flick of a third of a page to the left goes on to page 2.
    Drag(centre, centre - eng::Vec2{page / 3.0f, 0.0f}, 4);
    // Pulling to the left reveals later pages, hence direction +1.
    EXPECT_EQ(pager.direction, 1);
    EXPECT_EQ(pager.index, 1) << "the page is chosen once the flick has settled";
    Frames(8);
    // A third of a page is 1/12 of the travel. From 0.25 that reaches about 0.33, more than 0.05
    // beyond page 1's point, so the next point above, 0.5, is taken.
    EXPECT_EQ(pager.index, 2);

    // And one to the right comes back.
    Frames(120);
    // The frames before this let the glide to page 2 finish, so the drag back starts from a page
    // at rest.
    Drag(centre, centre + eng::Vec2{page / 3.0f, 0.0f}, 4);
    EXPECT_EQ(pager.direction, -1);
    Frames(8);
    EXPECT_EQ(pager.index, 1);
}

TEST(SnapScrollRectRules, PointsAreEvenlySpreadFromZeroToOne) {
    SnapScrollRect pager;
    // Point i of n lies at i / (n - 1), a step of 1/4 here; a single page would divide by zero and
    // gets the one point 0 instead.
    pager.InitPoints(5);
    EXPECT_EQ(pager.points, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    pager.InitPoints(1);
    EXPECT_EQ(pager.points, (std::vector<float>{0.0f}));
}

TEST(SnapScrollRectRules, ASlowDragGoesToTheNearestPointTheFirstOfEquals) {
    const std::vector<float> points{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    EXPECT_EQ(SnapScrollRect::NearestPage(points, 0.6f), 2);
    // Exactly 0.125 from both 0.5 and 0.75, all values a float holds exactly, so this is a true
    // tie and the lower page wins.
    EXPECT_EQ(SnapScrollRect::NearestPage(points, 0.625f), 2);
    // Positions beyond either end, as when the view is pulled too far, still give the first or
    // last page.
    EXPECT_EQ(SnapScrollRect::NearestPage(points, 1.3f), 4);
    EXPECT_EQ(SnapScrollRect::NearestPage(points, -0.2f), 0);
}

TEST(SnapScrollRectRules, AFlickGoesToThePageBeyondWhereItCameToRest) {
    const std::vector<float> points{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    struct Case {
        int from;
        int direction;
        // The scroll position on the same 0 to 1 scale as the points; it may overshoot at both
        // ends.
        float position;
        int expected;
    };
    // The 0.05 margin is what decides the close cases. At 0.26 the first point above is 0.5, but
    // the view has barely left page 1 and stays there. At 0.49 the first point below is 0.25, yet
    // page 2's point is only 0.01 away, so the flick does not skip it.
    const Case cases[] = {
        {1, +1, 0.3f, 2},  // the first point above 0.3
        {1, +1, 0.26f, 1}, // within 0.05 of its own point
        {1, +1, 0.95f, 4}, // far along
        {1, +1, 1.2f, 4},  // past the end: the last page
        {3, -1, 0.6f, 2},  // the first point below 0.6
        {3, -1, 0.49f, 2}, // within 0.05 of the neighbour's point
        {1, -1, -0.1f, 0}, // past the start
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SnapScrollRect::FlickPage(points, c.from, c.direction, c.position), c.expected)
            << "from " << c.from << " direction " << c.direction << " at " << c.position;
    }
    // A lone page has no neighbour to move to, so the result is page 0 even at 0.7.
    EXPECT_EQ(SnapScrollRect::FlickPage({0.0f}, 0, +1, 0.7f), 0) << "one page: nothing changes";
}

} // namespace
} // namespace Torvik::Aeloria::testing
