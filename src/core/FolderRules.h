#pragma once

#include <QString>

// The folder part of a file name chosen in a file dialog, ending with "/": the
// settings window's browse button picks a data folder by any file name in it
// ("/srv/veri/x.gdb" gives "/srv/veri/"). An empty name gives the empty text; a
// name without a folder gives the current folder.
QString FolderOfChosenFile(const QString& filePath);
