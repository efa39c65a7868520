// The support windows as built: one row per property of a window or of one
// of its controls, on the offscreen screen (96 pixels per inch, 800 x 800),
// where nothing is scaled. The fitted places are where the fitting moved
// the controls: the memos and the checklist's text start at a gap from the
// top and left, and the fitting takes that gap away (the checklist keeps
// its left one, since its Close button starts at the left edge).

#include "SupportFixture.h"

#include "SetupCtrls/support/CheckForm.h"

#include <QMetaEnum>
#include <QMetaProperty>

namespace {

struct Row {
    const char* window;
    // Empty for the window itself.
    const char* control;
    // A published property, a dotted path through one (Font.Name), or one
    // of the unpublished ones Read knows.
    const char* property;
    QString value;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.window << (*row.control ? "." : "") << row.control << "." << row.property;
}

// The property as text: enumerations and sets by their names, booleans as
// true or false, a component by its name (empty for none), a control's
// colour in hex.
QString Read(QObject* object, const QString& property) {
    if (!object)
        return QStringLiteral("(no object)");
    auto* control = qobject_cast<TControl*>(object);
    const qsizetype dot = property.indexOf(u'.');
    if (dot >= 0) {
        const QString head = property.left(dot), rest = property.mid(dot + 1);
        // Every control has a font, published or not.
        if (control && head == "Font")
            return Read(control->Font(), rest);
        return Read(object->property(head.toLatin1()).value<QObject*>(), rest);
    }
    if (control && property == "Color")
        return "0x" + QString::number(control->Color(), 16).toUpper();
    auto boolean = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    if (auto* button = qobject_cast<TButton*>(object)) {
        if (property == "Default")
            return boolean(button->Default());
        if (property == "Cancel")
            return boolean(button->Cancel());
    }
    if (auto* font = qobject_cast<TFont*>(object); font && property == "Size")
        return QString::number(font->Size());
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(property.toLatin1());
    if (index < 0)
        return QStringLiteral("(no property %1)").arg(property);
    const QMetaProperty p = meta->property(index);
    const QVariant v = p.read(object);
    if (p.isEnumType()) {
        const QMetaEnum e = p.enumerator();
        return QString::fromLatin1(p.isFlagType() ? e.valueToKeys(v.toInt())
                                                  : QByteArray(e.valueToKey(v.toInt())));
    }
    if (v.typeId() == QMetaType::Bool)
        return boolean(v.toBool());
    if (p.metaType().flags() & QMetaType::PointerToQObject) {
        auto* component = qobject_cast<TComponent*>(v.value<QObject*>());
        return component ? component->Name() : QString();
    }
    return v.toString();
}

const QString All = QStringLiteral("akLeft|akTop|akRight|akBottom");
const QString Bottom = QStringLiteral("akBottom");
const QString BottomRight = QStringLiteral("akRight|akBottom");
const QString BottomLeft = QStringLiteral("akLeft|akBottom");

const Row Rows[] = {
    // The help window; its sizes are HelpWindowIsFittedAroundItsControls'.
    {"HelpForm", "", "Caption", "Instructions for Settings utility"},
    {"HelpForm", "", "FormStyle", "fsStayOnTop"},
    {"HelpForm", "", "Position", "poMainFormCenter"},
    {"HelpForm", "", "CloseButton", ""},
    {"HelpForm", "HelpLabel", "Caption", "How to use this program"},
    {"HelpForm", "HelpLabel", "Align", "alTop"},
    {"HelpForm", "HelpLabel", "Alignment", "taCenter"},
    {"HelpForm", "HelpLabel", "Font.Size", "12"},
    {"HelpForm", "HelpLabel", "Font.Name", "Verdana"},
    {"HelpForm", "HelpLabel", "Font.Style", "fsBold"},
    {"HelpForm", "HelpRich", "ReadOnly", "true"},
    {"HelpForm", "HelpRich", "ScrollBars", "ssVertical"},
    {"HelpForm", "HelpRich", "Color", "0xDDDDDD"},
    {"HelpForm", "HelpRich", "Anchors", All},
    {"HelpForm", "StartButton", "Caption", "Start"},
    {"HelpForm", "StartButton", "Default", "true"},
    {"HelpForm", "StartButton", "Cancel", "true"},
    {"HelpForm", "StartButton", "TabOrder", "0"},
    {"HelpForm", "StartButton", "Anchors", Bottom},

    // The technical-support window: fitted, not scaled.
    {"TechForm", "", "Caption", "Technical Support"},
    {"TechForm", "", "FormStyle", "fsStayOnTop"},
    {"TechForm", "", "Position", "poDefaultPosOnly"},
    {"TechForm", "", "Visible", "false"},
    {"TechForm", "", "ClientWidth", "305"},
    {"TechForm", "", "ClientHeight", "122"},
    {"TechForm", "TechMemo", "Left", "0"},
    {"TechForm", "TechMemo", "Top", "0"},
    {"TechForm", "TechMemo", "Width", "305"},
    {"TechForm", "TechMemo", "Height", "89"},
    {"TechForm", "TechMemo", "ReadOnly", "true"},
    {"TechForm", "TechMemo", "ScrollBars", "ssVertical"},
    {"TechForm", "TechMemo", "Anchors", All},
    {"TechForm", "CloseButton", "Caption", "Close"},
    {"TechForm", "CloseButton", "Left", "116"},
    {"TechForm", "CloseButton", "Top", "97"},
    {"TechForm", "CloseButton", "Width", "73"},
    {"TechForm", "CloseButton", "Height", "25"},
    {"TechForm", "CloseButton", "Cancel", "true"},
    {"TechForm", "CloseButton", "Default", "false"},
    {"TechForm", "CloseButton", "TabOrder", "0"},
    {"TechForm", "CloseButton", "Anchors", Bottom},

    // The installed-card window: Close stays where the unfitted width put
    // it, a pixel left of the middle.
    {"PCIForm", "", "Caption", "Tavlen Cards installed"},
    {"PCIForm", "", "FormStyle", "fsStayOnTop"},
    {"PCIForm", "", "Position", "poDefaultPosOnly"},
    {"PCIForm", "", "Visible", "true"},
    {"PCIForm", "", "ClientWidth", "305"},
    {"PCIForm", "", "ClientHeight", "122"},
    {"PCIForm", "PCIMemo", "Left", "0"},
    {"PCIForm", "PCIMemo", "Top", "0"},
    {"PCIForm", "PCIMemo", "Width", "305"},
    {"PCIForm", "PCIMemo", "Height", "89"},
    {"PCIForm", "PCIMemo", "ReadOnly", "true"},
    {"PCIForm", "PCIMemo", "ScrollBars", "ssVertical"},
    {"PCIForm", "PCIMemo", "Font.Name", "Tahoma"},
    {"PCIForm", "PCIMemo", "Font.Size", "10"},
    {"PCIForm", "PCIMemo", "Font.Style", "fsBold"},
    {"PCIForm", "PCIMemo", "Anchors", All},
    {"PCIForm", "CloseButton", "Caption", "Close"},
    {"PCIForm", "CloseButton", "Left", "115"},
    {"PCIForm", "CloseButton", "Top", "97"},
    {"PCIForm", "CloseButton", "Width", "73"},
    {"PCIForm", "CloseButton", "Height", "25"},
    {"PCIForm", "CloseButton", "Cancel", "true"},
    {"PCIForm", "CloseButton", "TabOrder", "0"},
    {"PCIForm", "CloseButton", "Anchors", Bottom},
    {"PCIForm", "RescanButton", "Caption", "Rescan"},
    {"PCIForm", "RescanButton", "Left", "224"},
    {"PCIForm", "RescanButton", "Top", "97"},
    {"PCIForm", "RescanButton", "Width", "73"},
    {"PCIForm", "RescanButton", "Height", "25"},
    {"PCIForm", "RescanButton", "Cancel", "false"},
    {"PCIForm", "RescanButton", "Anchors", BottomRight},

    // The checklist: Close centred, Copy and Rescan a gap in from the edges.
    {"CheckForm", "", "Caption", "Why is my card not listed?"},
    {"CheckForm", "", "FormStyle", "fsStayOnTop"},
    {"CheckForm", "", "Position", "poDefaultPosOnly"},
    {"CheckForm", "", "ClientWidth", "528"},
    {"CheckForm", "", "ClientHeight", "381"},
    {"CheckForm", "CheckRich", "Left", "8"},
    {"CheckForm", "CheckRich", "Top", "0"},
    {"CheckForm", "CheckRich", "Width", "520"},
    {"CheckForm", "CheckRich", "Height", "340"},
    {"CheckForm", "CheckRich", "ReadOnly", "true"},
    {"CheckForm", "CheckRich", "ScrollBars", "ssVertical"},
    {"CheckForm", "CheckRich", "Anchors", All},
    {"CheckForm", "CloseButton", "Caption", "Close"},
    {"CheckForm", "CloseButton", "Left", "227"},
    {"CheckForm", "CloseButton", "Top", "348"},
    {"CheckForm", "CloseButton", "Width", "73"},
    {"CheckForm", "CloseButton", "Height", "25"},
    {"CheckForm", "CloseButton", "Default", "true"},
    {"CheckForm", "CloseButton", "Cancel", "true"},
    {"CheckForm", "CloseButton", "TabOrder", "2"},
    {"CheckForm", "CloseButton", "Anchors", Bottom},
    {"CheckForm", "CopyButton", "Caption", "Copy"},
    {"CheckForm", "CopyButton", "Left", "8"},
    {"CheckForm", "CopyButton", "Top", "348"},
    {"CheckForm", "CopyButton", "Width", "73"},
    {"CheckForm", "CopyButton", "Height", "25"},
    {"CheckForm", "CopyButton", "Anchors", BottomLeft},
    {"CheckForm", "RescanButton", "Caption", "Rescan"},
    {"CheckForm", "RescanButton", "Left", "447"},
    {"CheckForm", "RescanButton", "Top", "348"},
    {"CheckForm", "RescanButton", "Width", "73"},
    {"CheckForm", "RescanButton", "Height", "25"},
    {"CheckForm", "RescanButton", "Anchors", BottomRight},
};

} // namespace

class SupportWindowProperty : public SupportTest, public testing::WithParamInterface<Row> {};

// The windows belong to the main form and each control to its window, as
// its child and in the window's field of the control's name.
TEST_P(SupportWindowProperty, IsAsBuilt) {
    const Row& row = GetParam();
    FirstIdle();
    setSup->ShowCardCheck(form);
    auto* window = qobject_cast<TCustomForm*>(form->FindComponent(row.window));
    ASSERT_TRUE(window) << "the main form owns no " << row.window;
    TComponent* object = window;
    if (*row.control) {
        auto* control = qobject_cast<TControl*>(window->FindComponent(row.control));
        ASSERT_TRUE(control) << row.window << " owns no " << row.control;
        EXPECT_EQ(control->Parent(), window);
        EXPECT_EQ(Read(window, row.control), row.control) << "the window's field";
        object = control;
    }
    EXPECT_EQ(Read(object, row.property), row.value);
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, SupportWindowProperty, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<Row>& info) {
                             std::string name = std::string(info.param.window) + "_" +
                                                info.param.control + "_" + info.param.property;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
