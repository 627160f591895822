/*
 * Builds the video window and routes its events. The panel covers the whole form, so it takes the
 * double-clicks and the drag, while keys are bound on the form. The zoom toggle and the menu's
 * Maximize and Normal end in the same two helpers, which change the window state first and then
 * size the video from the panel.
 */
#include "ui/Unit4.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/SystemColors.h"
#include "ui/ScreenReaderViews.h"

TForm4* Form4 = nullptr;
// Panel1DblClick adds one; the menu's Maximize and Normal leave it unchanged, so it counts toggles
// and does not record the window state.
int32_t ZoomClicks = 0;

void ResetUnit4Globals() {
    ZoomClicks = 0;
}

// The design of the video window: one red panel filling it, and the panel's popup menu.
TForm4::TForm4() : TForm("Video", TBorderStyle::bsNone, "Form4") {
    KeyPreview = true;
    move(180, 106);
    resize(640, 480);
    Panel1 = new TPanel(this);
    Panel1->SetAlignClient(true);
    Panel1->SetColor(Qt::red);
    Panel1->SetCaption("Video");
    Panel1->SetCaptionFont(DesignFont("Monotype Corsiva", 133, false), WindowTextColor());
    Panel1->SetBevelsLowered(true);
    Panel1->SetPopupMenu(&PopupMenu1);

    PopupMenu1.Add("Maximize", [this] { Maximizide1Click(); });
    PopupMenu1.Add("Normal", [this] { Normal1Click(); });
    PopupMenu1.Add("Close", [this] { Close1Click(); });
    PopupMenu1.Add("Minimize", [this] { Minimize1Click(); });
    PopupMenu1.Add("..::.:Yarvik:.::..");

    Panel1->OnDblClick = [this] { Panel1DblClick(); };
    Panel1->OnMouseDown = [this](TMouseButton b, int x, int y) { Panel1MouseDown(b, x, y); };
    Panel1->OnMouseMove = [this](int x, int y) { Panel1MouseMove(x, y); };
    Panel1->OnMouseUp = [this](TMouseButton b, int x, int y) { Panel1MouseUp(b, x, y); };
    OnKeyDown = [this](unsigned short key) { FormKeyDown(key); };
    OnKeyUp = [this](unsigned short key) { FormKeyUp(key); };
    DescribeForScreenReader(*this);
}
