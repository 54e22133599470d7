/*
 * Builds the showroom's scene: the hero screen, the upgrade dialog over it and a dimmed spotlight
 * over both. BuildTemplate assembles them from the helpers above it, binds the dialog and the
 * spotlight to the Showroom's references and then subscribes to the PushButtons under the canvas,
 * so that their clicks land in Clicks. Dialog and spotlight start inactive; the Open button shows
 * the dialog, and the dialog's own handler hides it. The handlers read room.Dialog only when they
 * run, so UpgradeDialog may capture the room before that reference is bound.
 */
#include "game/ui/kit/showroom.h"

#include "engine/ui/cut_out_tint.h"
#include "engine/ui/line_renderer.h"
#include "game/ui/kit/kit.h"

#include <fmt/format.h>

namespace Qel::Testing {
namespace {

using namespace Kit;

Node Offer(ButtonNode button, std::string_view note)
{
    return Column(button.Stretch(), Caption(Verbatim(note))).Gap(0).Grow();
}

Node UpgradeDialog(Showroom& room)
{
    const Node levels = Row(Heading(Verbatim("Level 4")), Icon("icons/arrow_next"),
                            Heading(Verbatim("Level 5")).Tint(Palette::Green.Shade));
    const Node stats = Column(levels, Caption(Verbatim("A brighter beacon pushes the Gloam further back.")),
                              StatRow("icons/menu_build", Verbatim("Building plots"), "9", "+2"),
                              StatRow("icons/currency_food", Verbatim("Food capacity"), "20,000", "+5,000"),
                              StatRow("icons/currency_materials", Verbatim("Material capacity"), "20,000", "+5,000"),
                              StatRow("icons/menu_heroes", Verbatim("Hero level cap"), "35", "+5"));
    const Node offers = Row(
        Offer(Button("Upgrade").Label(Verbatim("Upgrade")).Price("icons/currency_materials", "6,500"), "Takes 2h 30m"),
        Offer(Button("Finish", Style::Premium).Label(Verbatim("Finish now")).Price("icons/currency_premium", "120"),
              "No waiting"),
        Offer(Button("SpeedUp").Label(Verbatim("Speed up")).Price("icons/currency_premium", "45"),
              "Only while building"));
    // A disabled button among the offers: a tap on it must add nothing to Clicks.
    offers.Part("SpeedUp").Get<PushButton>().SetInteractable(false);

    const Node picture = Showcase("backdrops/building_stage", Picture("fighters/sefa[idle]")).Width(480);
    // Closing only deactivates the dialog, so the same object can be shown again by Open.
    return DialogFrame(Verbatim("Upgrade Lantern Hall"),
                       Column(Row(picture, Node(stats).Width(700)).Gap(Space::Wide), offers),
                       {room, [&room] { room.Dialog->SetActive(false); }});
}

// The index wraps around the six heroes while the name keeps it whole: index 7 gives Sefa,
// legendary, in an object called Card7. Heroes and Rarities are read with the same remainder, so
// they must stay equally long.
Node HeroCard(int index)
{
    constexpr const char* Heroes[] = {"Isaude", "Sefa", "Brannoch", "Oriel", "Kitt", "Pim"};
    constexpr const char* Rarities[] = {"legendary", "legendary", "epic", "epic", "rare", "common"};
    std::string id = Heroes[index % 6];
    // The hero's name serves as label and as file name, and only the first letter differs: Isaude
    // is drawn from portraits/isaude.
    id[0] = static_cast<char>(std::tolower(id[0]));
    Node card = Portrait(240, 300, "portraits/" + id).Name(fmt::format("Card{}", index));
    card.Part("Ground").Get<Image>().SetSprite(fmt::format("ui/card_ground_{}", Rarities[index % 6]));
    card.Part("Frame").Get<Image>().SetSprite(fmt::format("ui/card_frame_{}", Rarities[index % 6]));
    return Tappable(card.Children(Icon("icons/class_tank").Anchor(Align::TopLeft, -Space::Tight),
                                  Pill(NameLabel(Verbatim(Heroes[index % 6]))).Dock(Align::Bottom, Space::Normal)));
}

Node Effects()
{
    const auto icon = [](auto configure) { return Icon("icons/menu_heroes", 80).With<Image>(configure); };
    const auto curve = [](LineRenderer& line) {
        // The points mirror each other through the origin and span 140 across, a little less than
        // the box's width of 150.
        line.Points = {{-70, -30}, {-20, 90}, {20, -90}, {70, 30}};
        line.Bezier = true;
    };
    return Row(icon([](Image& image) { image.Effect = SpriteEffect::Grey; }),
               icon([](Image& image) { image.Mirrored = true; }),
               icon([](Image& image) { image.SetUvRect({0.5f, 0, 2, 2}); }), icon([](Image& image) {
                   image.Fill = FillMethod::Clockwise;
                   image.SetFillAmount(0.7f);
               }),
               Box().Width(150).With<LineRenderer>(curve).Tint(Palette::Gold.Base),
               Box().Width(150).With<LineRenderer>(curve).With<LineRenderer>([](LineRenderer& line) {
                   line.DashLength = 16;
                   line.GapLength = 10;
               }));
}

Node Samples()
{
    Node on = Toggle("Music");
    // Switched on by hand, to stand beside the Sound toggle, which is left as it was built.
    on.Part("On").Inactive(false);
    Node experience = Bar(BarColor::Progress, 0.64f).Grow();
    // The text is set apart from the bar's fill, so the two must be kept in step: 640 of 1,000 is
    // the 0.64 above.
    experience.Part("Value").Get<Text>().SetText("640 / 1,000");
    return Panel(Column(
        Row(Button("Open", Style::Primary).Icon("icons/menu_build").Label(Verbatim("Upgrade")),
            Button("Sell", Style::Danger).Label(Verbatim("Sell")).Small(),
            Button("Buy", Style::Secondary).Price("icons/currency_food", "90").Small(),
            IconButton("Pause", "icons/pause")),
        Row(Medallion("Goals", "icons/menu_goals", Verbatim("Goals")).Child(Badge("3")), LevelBadge("12"),
            Toggle("Sound"), on, Amount("icons/power", "9,840"))
            .Padding(0, 0, 0, Space::Normal),
        Row(experience, Bar(BarColor::Health, 0.3f, 24).Grow(), Bar(BarColor::Enemy, 0.04f, 24).Grow()), Effects(),
        Paragraph(Verbatim("¡Añade <b>héroes</b>! Deals <color=#FF9A6B>120%</color> damage and "
                           "<material=\"OutlinedGold\">stuns</material> "
                           "the target for two turns. <link=\"rules\"><color=#86D0FF>Read the rules</color></link>.")),
        Divider(), InputBox("Name", Verbatim("Your name"))));
}

Node HeroScreen(Showroom& room)
{
    std::vector<Node> cards;
    // Four rounds of the six heroes, named Card0 to Card23.
    for (int i = 0; i < 24; ++i) {
        cards.push_back(HeroCard(i));
    }
    const Node tabs =
        Row(Tab("Power", Verbatim("Power")), Tab("Level", Verbatim("Level")), Tab("Rarity", Verbatim("Rarity")),
            Spacer(), IconTab("Tanks", "icons/class_tank"), IconTab("Healers", "icons/class_support"));
    tabs.Part("Power/Selected").Inactive(false);

    Node screen = ScreenFrame(
        Verbatim("Heroes"),
        Column(tabs, Row(ScrollGrid(cards).Name("Cards"), Samples().Width(800).AlignSelf(Align::Top)).Grow()),
        {room, [] {}});
    screen.Part("Header").Children(Pill(Number("12 / 20")), Spacer(), Counter("icons/currency_premium", "340"));
    // Samples names this button but gives it no handler; it is found by that name here, where the
    // room is at hand.
    screen.Part("Open").OnClick(room, [&room] { room.Dialog->SetActive(true); });
    return screen;
}

} // namespace

Node BuildTemplate(Showroom& room)
{
    Node spotlight = Box().With<CutOutTint>().Tint(Palette::Dim).Child(Box("Hole").Size(340, 160));
    // The tint's opening is bound to the child called Hole, so moving or resizing that child moves
    // or resizes the opening.
    spotlight.As("Hole", spotlight.Get<CutOutTint>().CutOut).As(room.Spotlight).Inactive();

    const Node dialog = Box().Fill().Background(Palette::Dim).Child(UpgradeDialog(room)).As(room.Dialog).Inactive();
    // The order of the children is the order of drawing: the dialog must come after the screen,
    // and the spotlight after both.
    Node canvas = ScreenCanvas("Showroom").Children(HeroScreen(room), dialog, spotlight);
    // This has to follow the assembly of the whole canvas, or buttons added later would go
    // unrecorded. The argument true takes in inactive objects, without which the hidden dialog's
    // buttons would be missed.
    for (PushButton* button : canvas.GetObject().GetComponentsInChildren<PushButton>(true)) {
        button->OnClick.Subscribe(room, [&room, name = button->GetObject().GetName()] { room.Clicks.push_back(name); });
    }
    return canvas;
}

} // namespace Qel::Testing
