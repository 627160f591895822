#pragma once
// The automatic playlist beside the executable and the writing of the paths list.
#include <QByteArray>

// The path of PlayList.ypl: beside the executable when that folder can be written, else in the
// user's data home ($XDG_DATA_HOME/yarvikmp/).
QByteArray AutoPlaylistPath();
// Writes the paths list to PlayList.ypl and ends the program; when writing fails, the error
// goes to the default error display and the program stays open.
void SaveAndQuit();
