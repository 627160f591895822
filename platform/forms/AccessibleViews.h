#pragma once
// The accessible views of the forms and controls that carry a description
// (AccessibleDescription.h), made by the factory installed here, and the
// notices (AccessibleNotice.h) by which they tell a listening screen reader what changed.
class TControl;

// Puts the factory of the views in place; done by every form before anything of it can be
// asked for, so that no form or control is first shown by Qt's own view. Once is enough.
void InstallAccessibleViews();
// Tells the reader the slider's value whenever its thumb moves.
void WatchThumb(TControl* thumb);
