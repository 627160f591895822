#include "app/Forms.h"

#include "app/ShellRegistration.h"
#include "platform/forms/Dispatcher.h"
#include "platform/forms/ProgramIcon.h"
#include "platform/forms/Screen.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

void CreateForms() {
    CreateFormsForFirstShow();
    CreateRemainingForms();
}

void CreateFormsForFirstShow() {
    ResetUnit1Globals();
    ResetUnit2Globals();
    ResetUnit4Globals();
    Form1 = new TForm1;
    // Before anything can make a native window: the registration's error box, the first showing.
    SetProgramIcon();
    // The shell registration, made at every start just before the main window's creation
    // handler (or begun on its own thread at the start of the process, and its outcome taken
    // here); a failure is shown by the default error display and the start goes on.
    Dispatch([] { FinishFileTypeRegistration(); });
    Dispatch([] { Form1->FormCreate(); });
    Form2 = new TForm2;
    Dispatch([] { Form2->FormCreate(); });
    Form4 = new TForm4;
    Dispatch([] { Form4->FormCreate(); });
}

void CreateRemainingForms() {
    Form3 = new TForm3;
    Form5 = new TForm5;
}

void DestroyForms() {
    Screen->ClearCursors();
    delete Form5;
    delete Form3;
    delete Form4;
    delete Form2;
    delete Form1;
    Form5 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
}
