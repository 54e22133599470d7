#include "game/ui/kit/texts.h"

#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"

namespace Qel::Kit {
namespace {

struct GroundMarker : Component {
    Ground Kind = Ground::Dark;
};

/// On parchment, takes the outline off the text beside it and darkens the theme's pale colours. Other tints stay.
class ParchmentInk : public Component {
public:
    Color ForWhite = Palette::Sepia;

    void OnCreated() override { OnParentChanged(); }

    void OnParentChanged() override
    {
        if (!GetObject().IsInScene()) {
            return;
        }
        const auto* ground = GetObject().GetComponentInParent<GroundMarker>();
        Text& text = GetObject().RequireComponent<Text>();
        if (!ground || ground->Kind != Ground::Parchment || text.GetFontMaterial() != Finish::Outlined) {
            return;
        }
        text.SetFontMaterial(Finish::Plain);
        if (text.GetColor() == Color::White()) {
            text.SetColor(ForWhite);
        } else if (text.GetColor() == Palette::Lavender) {
            text.SetColor(Palette::FadedSepia);
        }
    }
};

/// Every localised text of the kit is made here.
Node Localize(Node text, const std::string& key)
{
    // Written now rather than on start, which would undo whatever a screen puts there in between.
    return text.With<LocalizedText>([&key](LocalizedText& localized) {
        localized.SetOnStart = false;
        localized.ChangeKey(key);
    });
}

} // namespace

Wording Verbatim(std::string_view words)
{
    Wording wording(words);
    wording.IsKey = false;
    return wording;
}

Node Label(const Wording& wording, const TextStyle& style)
{
    Node text = Words(wording.IsKey ? "" : wording.Value, style).With<ParchmentInk>();
    return wording.IsKey ? Localize(text, wording.Value) : text;
}

Node Heading(const Wording& wording)
{
    return Label(wording, Type::Heading);
}

Node NameLabel(const Wording& wording)
{
    return Label(wording, Type::Name);
}

Node Paragraph(const Wording& wording)
{
    return Label(wording, Type::Body).Wrap();
}

Node Caption(const Wording& wording)
{
    return Label(wording, Type::Caption).Wrap();
}

Node Number(std::string_view value, const TextStyle& style)
{
    return Label(Verbatim(value), style).With<ParchmentInk>([](ParchmentInk& ink) { ink.ForWhite = Palette::Ink; });
}

Node OnGround(Ground ground, Node node)
{
    return node.With<GroundMarker>([ground](GroundMarker& marker) { marker.Kind = ground; });
}

} // namespace Qel::Kit
