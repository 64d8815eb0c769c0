/*
 * Derives the absolute folder from the path's text, so the file need not exist.
 */
#include "FolderRules.h"

#include "AppPaths.h"

#include <QFileInfo>

QString FolderOfChosenFile(const QString& filePath) {
    if (filePath.isEmpty())
        return {};
    return AppPaths::withSeparator(QFileInfo(filePath).absolutePath());
}
