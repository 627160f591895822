#pragma once
// What the controls tell a listening screen reader when they change; each does nothing while
// no reader listens, or for a control that carries no description.
class QWidget;
class TListBox;

// A label's caption changed: a text's or a button's name.
void NoticeCaptionChanged(QWidget* label);
// A label's colour changed: a toggle's colour follows its state.
void NoticeColorChanged(QWidget* label);
// The list's selected row changed.
void NoticeSelectionChanged(TListBox* list);
// The list's rows changed: written, deleted, cleared, or drawn again with another mark.
void NoticeRowsChanged(TListBox* list);
