/*
 * Registers the interface's component kinds by name, most with a table of named fields through
 * which a component can be read, set and copied without knowing its C++ type. An entry is a member
 * pointer, a getter and setter pair where the value sits behind methods or in a nested struct, or
 * an enum with a name for each value. Helper functions build the larger tables and templates the
 * shared parts; RegisterInterfaceKinds hands them all to the TypeRegistry. The strings are the
 * names documents use, so renaming one cuts off documents written with the old name, while a C++
 * member can be renamed freely.
 */
#include "platform/ui/InterfaceKinds.h"

#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchControlView.h"

namespace platform {
namespace {

// Shared by the text's alignment and the grid's childAlignment, which both use the Anchor type. An
// anchor value added to the enum needs a pair here to have a name in either field.
std::vector<std::pair<std::string, Anchor>> AnchorNames() {
    return {{"UpperLeft", Anchor::UpperLeft},       {"UpperCenter", Anchor::UpperCenter},
            {"UpperRight", Anchor::UpperRight},     {"MiddleLeft", Anchor::MiddleLeft},
            {"MiddleCenter", Anchor::MiddleCenter}, {"MiddleRight", Anchor::MiddleRight},
            {"LowerLeft", Anchor::LowerLeft},       {"LowerCenter", Anchor::LowerCenter},
            {"LowerRight", Anchor::LowerRight}};
}

// The fields every graphic has.
template <class T>
KindFields<T> GraphicFields() {
    // T is the concrete kind, so its own fields can be added to the same table afterwards. The
    // tint is not listed: it is a passing button state, and leaving it out keeps it from being
    // taken for part of the graphic's own colour.
    KindFields<T> fields;
    fields.AddProperty(
        "color", [](const T& a) { return a.color(); }, [](T& a, const Color& v) { a.SetColor(v); });
    fields.Add("raycastTarget", &T::raycastTarget);
    return fields;
}

// Adds to the caller's table and returns a reference to that same table, so the table has to
// outlive the use of the result. Outline gets these members by inheriting from Shadow, which is
// why one template serves both.
template <class T>
KindFields<T>& EffectFields(KindFields<T>& aFields) {
    return aFields.Add("effectColor", &T::effectColor)
        .Add("effectDistance", &T::effectDistance)
        .Add("useGraphicAlpha", &T::useGraphicAlpha);
}

// A colour of a selectable's colour block.
template <class T>
void AddStateColor(KindFields<T>& aFields, const char* aName, Color Selectable::ColorBlock::*aMember) {
    // The colour lies one level down, inside the component's colors block, so no plain member
    // pointer of T reaches it. The lambdas copy aMember because they are kept in the table after
    // this function has returned.
    aFields.AddProperty(
        aName, [aMember](const T& a) { return a.colors.*aMember; },
        [aMember](T& a, const Color& v) { a.colors.*aMember = v; });
}

KindFields<Button> ButtonFields() {
    using Mode = Selectable::NavigationMode;
    KindFields<Button> fields;
    // Goes through SetInteractable rather than a member, so a value set by name takes the same
    // path as one set from code.
    fields.AddProperty(
        "interactable", [](const Button& a) { return a.interactable(); },
        [](Button& a, const bool& v) { a.SetInteractable(v); });
    fields.AddEnum<Selectable::Transition>(
        "transition", &Button::transition,
        {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}});
    // The five states differ only in the member of the colour block they point to; a further state
    // colour needs one more line of this form.
    AddStateColor(fields, "normalColor", &Selectable::ColorBlock::normalColor);
    AddStateColor(fields, "highlightedColor", &Selectable::ColorBlock::highlightedColor);
    AddStateColor(fields, "pressedColor", &Selectable::ColorBlock::pressedColor);
    AddStateColor(fields, "selectedColor", &Selectable::ColorBlock::selectedColor);
    AddStateColor(fields, "disabledColor", &Selectable::ColorBlock::disabledColor);
    // This and fadeDuration sit in the same colour block but are floats, so AddStateColor, which
    // takes Color members, cannot add them.
    fields.AddProperty(
        "colorMultiplier", [](const Button& a) { return a.colors.colorMultiplier; },
        [](Button& a, const float& v) { a.colors.colorMultiplier = v; });
    fields.AddProperty(
        "fadeDuration", [](const Button& a) { return a.colors.fadeDuration; },
        [](Button& a, const float& v) { a.colors.fadeDuration = v; });
    fields.AddEnum<Mode>("navigation", &Button::navigation,
                         {{"None", Mode::None},
                          {"Horizontal", Mode::Horizontal},
                          {"Vertical", Mode::Vertical},
                          {"Automatic", Mode::Automatic},
                          {"Explicit", Mode::Explicit}});
    // The entries with a type argument refer to other components instead of holding plain values.
    // The argument names the type referred to: a Selectable for the four neighbours, a Graphic for
    // the target.
    fields.Add<Selectable>("selectOnUp", &Button::selectOnUp);
    fields.Add<Selectable>("selectOnDown", &Button::selectOnDown);
    fields.Add<Selectable>("selectOnLeft", &Button::selectOnLeft);
    fields.Add<Selectable>("selectOnRight", &Button::selectOnRight);
    fields.Add<Graphic>("targetGraphic", &Button::targetGraphic);
    return fields;
}

KindFields<Image> ImageFields() {
    using Method = Image::FillMethod;
    // Starts from the table that all graphics share, so color and raycastTarget come before the
    // image's own fields.
    KindFields<Image> fields = GraphicFields<Image>();
    // A sprite is a shared object, not a value that can be written down, so the field carries its
    // key: the getter turns the sprite into a key and the setter looks the sprite up again.
    fields.AddProperty(
        "sprite", [](const Image& a) { return a.spriteKey(); },
        [](Image& a, const std::string& v) { a.SetSpriteKey(v); });
    fields.AddEnum("type", &Image::type, {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
    fields.AddEnum("fillMethod", &Image::fillMethod,
                   {{"Horizontal", Method::Horizontal},
                    {"Vertical", Method::Vertical},
                    {"Radial360", Method::Radial360}});
    // Stays a number because its meaning depends on fillMethod: 1 is the right side for Horizontal
    // and Radial360 but the top for Vertical. One list of names could not cover all three.
    fields.Add("fillOrigin", &Image::fillOrigin);
    fields.Add("fillClockwise", &Image::fillClockwise);
    // Set through SetFillAmount, which keeps the range: 1.5 is stored as 1 and a non-finite value
    // as 0. A direct member entry would bypass that.
    fields.AddProperty(
        "fillAmount", [](const Image& a) { return a.fillAmount(); },
        [](Image& a, const float& v) { a.SetFillAmount(v); });
    fields.Add("preserveAspect", &Image::preserveAspect);
    // A copy shows the original's sprite, also one that code made.
    fields.CopyAlso([](const Image& aFrom, Image& aTo) { aTo.SetSprite(aFrom.sprite()); });
    return fields;
}

KindFields<Text> TextFields() {
    KindFields<Text> fields = GraphicFields<Text>();
    // Text and font are both set through the component's methods, while the size, alignment,
    // overflow and line spacing below are public members and are written directly.
    fields.AddProperty(
        "text", [](const Text& a) { return a.text(); }, [](Text& a, const std::string& v) { a.SetText(v); });
    fields.AddProperty(
        "font", [](const Text& a) { return a.fontName(); },
        [](Text& a, const std::string& v) { a.SetFontName(v); });
    fields.Add("fontSize", &Text::fontSize);
    // Takes the same nine names as the grid's childAlignment, so "MiddleCenter" means the same
    // Anchor value in both kinds.
    fields.AddEnum("alignment", &Text::alignment, AnchorNames());
    fields.AddEnum("horizontalOverflow", &Text::horizontalOverflow,
                   {{"Wrap", Text::Overflow::Wrap}, {"Overflow", Text::Overflow::Overflow}});
    fields.Add("lineSpacing", &Text::lineSpacing);
    return fields;
}

KindFields<GridLayoutGroup> GridFields() {
    using G = GridLayoutGroup;
    KindFields<G> fields;
    // Add returns the table, which is what lets entries be chained here and in the registrations
    // below.
    fields.Add("cellSize", &G::cellSize).Add("spacing", &G::spacing);
    // Flattens the nested Padding struct into four float fields, one for each side. This lambda
    // may capture the table by reference because it is used only within this function; the
    // accessors it creates copy aSide, since they live on in the table.
    auto padding = [&](const char* aName, float Padding::*aSide) {
        fields.AddProperty(
            aName, [aSide](const G& a) { return a.padding.*aSide; },
            [aSide](G& a, const float& v) { a.padding.*aSide = v; });
    };
    padding("paddingLeft", &Padding::left);
    padding("paddingRight", &Padding::right);
    padding("paddingTop", &Padding::top);
    padding("paddingBottom", &Padding::bottom);
    fields.AddEnum("startCorner", &G::startCorner,
                   {{"UpperLeft", G::Corner::UpperLeft},
                    {"UpperRight", G::Corner::UpperRight},
                    {"LowerLeft", G::Corner::LowerLeft},
                    {"LowerRight", G::Corner::LowerRight}});
    fields.AddEnum("startAxis", &G::startAxis,
                   {{"Horizontal", G::Axis::Horizontal}, {"Vertical", G::Axis::Vertical}});
    // The grid uses constraintCount only with the two fixed modes: FixedColumnCount with 3 asks
    // for three columns, while Flexible fits as many as the rectangle allows.
    fields.AddEnum("constraint", &G::constraint,
                   {{"Flexible", G::Constraint::Flexible},
                    {"FixedColumnCount", G::Constraint::FixedColumnCount},
                    {"FixedRowCount", G::Constraint::FixedRowCount}});
    fields.Add("constraintCount", &G::constraintCount);
    fields.AddEnum("childAlignment", &G::childAlignment, AnchorNames());
    return fields;
}

}  // namespace

// Each kind is registered under the name of its C++ class. A new interface component needs an
// entry here to be known by name, and a new member needs one in its kind's table to be readable
// and copyable as a field.
void RegisterInterfaceKinds() {
    using F = ContentSizeFitter::Fit;
    using M = Canvas::ScreenMatchMode;
    // These are all public members, so the values are stored as they come, without a setter to
    // check or adjust them.
    TypeRegistry::RegisterComponent<Canvas>(
        "Canvas",
        KindFields<Canvas>()
            .Add("referenceResolution", &Canvas::referenceResolution)
            .AddEnum(
                "screenMatchMode", &Canvas::screenMatchMode,
                {{"MatchWidthOrHeight", M::MatchWidthOrHeight}, {"Expand", M::Expand}, {"Shrink", M::Shrink}})
            .Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .Add("sortOrder", &Canvas::sortOrder));
    // All five values go through the setters, so whatever a setter does beyond storing the value
    // also happens when it is set by name.
    TypeRegistry::RegisterComponent<RectTransform>(
        "RectTransform",
        KindFields<RectTransform>()
            .AddProperty(
                "anchorMin", [](const RectTransform& a) { return a.anchorMin(); },
                [](RectTransform& a, const Vector2& v) { a.SetAnchorMin(v); })
            .AddProperty(
                "anchorMax", [](const RectTransform& a) { return a.anchorMax(); },
                [](RectTransform& a, const Vector2& v) { a.SetAnchorMax(v); })
            .AddProperty(
                "pivot", [](const RectTransform& a) { return a.pivot(); },
                [](RectTransform& a, const Vector2& v) { a.SetPivot(v); })
            .AddProperty(
                "sizeDelta", [](const RectTransform& a) { return a.sizeDelta(); },
                [](RectTransform& a, const Vector2& v) { a.SetSizeDelta(v); })
            .AddProperty(
                "anchoredPosition", [](const RectTransform& a) { return a.anchoredPosition(); },
                [](RectTransform& a, const Vector2& v) { a.SetAnchoredPosition(v); }));
    TypeRegistry::RegisterComponent<Image>("Image", ImageFields());
    // The one uvRect member appears as two fields, a position and a size. Each setter writes only
    // its own two numbers, so the order in which they are set does not matter: position (0.5, 0)
    // with size (0.5, 1) shows the right half. CopyAlso then hands over the texture pointer
    // itself, so a copy shares the original's texture even when no key leads to it.
    TypeRegistry::RegisterComponent<RawImage>(
        "RawImage",
        GraphicFields<RawImage>()
            .AddProperty(
                "texture", [](const RawImage& a) { return a.textureKey(); },
                [](RawImage& a, const std::string& v) { a.SetTextureKey(v); })
            .AddProperty(
                "uvPosition", [](const RawImage& a) { return a.uvRect.min(); },
                [](RawImage& a, const Vector2& v) { a.uvRect.x = v.x, a.uvRect.y = v.y; })
            .AddProperty(
                "uvSize", [](const RawImage& a) { return a.uvRect.size(); },
                [](RawImage& a, const Vector2& v) { a.uvRect.width = v.x, a.uvRect.height = v.y; })
            .CopyAlso([](const RawImage& aFrom, RawImage& aTo) { aTo.SetTexture(aFrom.texture()); }));
    TypeRegistry::RegisterComponent<Text>("Text", TextFields());
    // EffectFields takes a non-const reference, to which a temporary cannot bind, so the two
    // effects need named tables. Their fields are the same, but each table is typed for its own
    // class.
    KindFields<Outline> outline;
    TypeRegistry::RegisterComponent<Outline>("Outline", EffectFields(outline));
    KindFields<Shadow> shadow;
    TypeRegistry::RegisterComponent<Shadow>("Shadow", EffectFields(shadow));
    TypeRegistry::RegisterComponent<Button>("Button", ButtonFields());
    // Only settings are listed, all of them plain members.
    TypeRegistry::RegisterComponent<EventSystem>(
        "EventSystem", KindFields<EventSystem>()
                           .Add("horizontalAxis", &EventSystem::horizontalAxis)
                           .Add("verticalAxis", &EventSystem::verticalAxis)
                           .Add("submitButton", &EventSystem::submitButton)
                           .Add("cancelButton", &EventSystem::cancelButton)
                           .Add("moveDeadZone", &EventSystem::moveDeadZone)
                           .Add("repeatDelay", &EventSystem::repeatDelay)
                           .Add("inputActionsPerSecond", &EventSystem::inputActionsPerSecond)
                           .Add("dragThreshold", &EventSystem::dragThreshold)
                           .Add("processMouse", &EventSystem::processMouse));
    TypeRegistry::RegisterComponent<GridLayoutGroup>("GridLayoutGroup", GridFields());
    // The two axes are separate fields with the same two names, so a rectangle can fit its height
    // to its content while its width stays as set.
    TypeRegistry::RegisterComponent<ContentSizeFitter>(
        "ContentSizeFitter",
        KindFields<ContentSizeFitter>()
            .AddEnum("horizontalFit", &ContentSizeFitter::horizontalFit,
                     {{"Unconstrained", F::Unconstrained}, {"PreferredSize", F::PreferredSize}})
            .AddEnum("verticalFit", &ContentSizeFitter::verticalFit,
                     {{"Unconstrained", F::Unconstrained}, {"PreferredSize", F::PreferredSize}}));
    // content and viewport refer to RectTransform components, hence the type argument; the rest
    // are plain values, with movementType written by name.
    TypeRegistry::RegisterComponent<ScrollRect>(
        "ScrollRect", KindFields<ScrollRect>()
                          .Add<RectTransform>("content", &ScrollRect::content)
                          .Add<RectTransform>("viewport", &ScrollRect::viewport)
                          .Add("horizontal", &ScrollRect::horizontal)
                          .Add("vertical", &ScrollRect::vertical)
                          .AddEnum("movementType", &ScrollRect::movementType,
                                   {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                    {"Clamped", ScrollRect::MovementType::Clamped}})
                          .Add("inertia", &ScrollRect::inertia)
                          .Add("decelerationRate", &ScrollRect::decelerationRate)
                          .Add("scrollSensitivity", &ScrollRect::scrollSensitivity));
    // Registered without a table, so a document can only say that the component is there.
    TypeRegistry::RegisterComponent<RectMask>("RectMask");
    TypeRegistry::RegisterComponent<CanvasGroup>("CanvasGroup",
                                                 KindFields<CanvasGroup>()
                                                     .Add("alpha", &CanvasGroup::alpha)
                                                     .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
                                                     .Add("interactable", &CanvasGroup::interactable));
    using K = TouchControlView::Kind;
    // "Button" among the control names is a value of TouchControlView::Kind and has nothing to do
    // with the Button component registered above. The knob is a reference to a RectTransform, the
    // other entries are values.
    TypeRegistry::RegisterComponent<TouchControlView>(
        "TouchControlView",
        KindFields<TouchControlView>()
            // "kind" names the component kind in a document, so the field is "control" there.
            .AddEnum("control", &TouchControlView::kind,
                     {{"Joystick", K::Joystick}, {"Button", K::Button}, {"LookArea", K::LookArea}})
            .Add("input", &TouchControlView::input)
            .Add("horizontalAxis", &TouchControlView::horizontalAxis)
            .Add("verticalAxis", &TouchControlView::verticalAxis)
            .Add("lookHorizontalAxis", &TouchControlView::lookHorizontalAxis)
            .Add("lookVerticalAxis", &TouchControlView::lookVerticalAxis)
            .Add("lookScale", &TouchControlView::lookScale)
            .Add<RectTransform>("knob", &TouchControlView::knob)
            .Add("hideWithoutTouchScreen", &TouchControlView::hideWithoutTouchScreen));
}

}  // namespace platform
