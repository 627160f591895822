#pragma once
// Whether some rows of the names list may still hold a full path instead of its file-name
// part: a Load playlist that fails partway leaves the lines it read so, and RefreshNameRows
// finishes them. Operations that write every name afresh mark the list finished. Knowing this
// spares RefreshNameRows a pass over every row. UI thread only.

void SetNameRowsUnfinished(bool unfinished);
bool NameRowsUnfinished();
