#pragma once
// Making folders. One thread at a time.
#include <QByteArray>

// Creates folder and every missing folder above it (mode 0700). Throws EInOutError
// "Cannot create file "<folder>". <reason>" when one cannot be made or is no folder.
void MakeFolders(const QByteArray& folder);
