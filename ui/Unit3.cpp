#include "ui/Unit3.h"

#include "platform/forms/Fonts.h"
#include "ui/ScreenReaderViews.h"

#include <QFile>
#include <algorithm>

TForm3* Form3 = nullptr;

namespace {

constexpr int FontHeight = 11;
constexpr int ClientWidth = 272;

TLabel* MakeLabel(TForm3* form, int left, int top, const QString& caption) {
    auto* label = new TLabel(form);
    label->SetFont(DesignFace("MS Sans Serif", FontHeight, true));
    label->SetFontColor(Qt::black);
    label->SetCaption(caption);
    label->SetPlace(left, top);
    return label;
}

// A label that would run past the window's right edge from its design place is centred
// instead, so that its whole text shows (the fallback faces are wider than the design's).
void KeepInside(TLabel* label) {
    if (label->Left() + label->Width() > ClientWidth)
        label->SetLeft(std::max(0, (ClientWidth - label->Width()) / 2));
}

// The help text of the keys, one entry per line, as the program carries it.
QStringList HelpLines() {
    QFile file(":/resources/about_help.txt");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// The design of the About window: a white dialog with the name, the help text of the keys in a
// read-only memo that holds the focus, and the credit and contact lines.
TForm3::TForm3() : TForm("About", TBorderStyle::bsDialog, "Form3") {
    SetClientSize(ClientWidth, 526);
    move(634, 45);
    SetColor(Qt::white);
    setFont(DesignFont("MS Sans Serif", FontHeight, false));

    Label1 = MakeLabel(this, 102, 8, "YarvikMP");
    Label3 = MakeLabel(this, 80, 24, "Горячие клавиши:");
    Memo1 = new TMemo(this);
    Memo1->SetBounds(0, 48, 273, 433);
    Memo1->setFont(DesignFont("MS Sans Serif", FontHeight, false));
    Memo1->SetColors(Qt::white, Qt::black);
    // A one-pixel inner margin, as an edit control has, keeps all the lines inside the memo.
    Memo1->SetTextMargin(1);
    Memo1->SetLines(HelpLines());
    Label5 = MakeLabel(this, 32, 488, "YarvikMP, a small skinned media player");
    Label4 = MakeLabel(this, 64, 504, "Issues: the project's tracker");
    KeepInside(Label5);
    KeepInside(Label4);

    Memo1->SetFocus();
    DescribeForScreenReader(*this);
}
