#pragma once

#include "reporting/PreparedReport.h"

#include <QImage>
#include <QSet>
#include <QStringList>

// Prepared pages made by hand for the writers' tests: every kind of primitive,
// Turkish text, colours, a picture.
namespace SampleReport {

// One page per name: the name in large black text at `nameRect()`, a red and a
// blue word, a line, a filled frame, and (when `withPicture`) a solid red
// picture at `pictureRect()`.
PreparedReport pages(const QStringList& names, PageSetup setup, bool withPicture = true);

QRect nameRect();
QRect redRect();
QRect blueRect();
QRect pictureRect();
// A stretch of the page nothing is painted on.
QRect blankRect();

// The colours of `image` inside `rect` of the page, the page filling the image.
QSet<QRgb> coloursIn(const QImage& image, const PageSetup& setup, const QRect& rect);
// Whether any of them is nearly black.
bool hasDark(const QSet<QRgb>& colours);

} // namespace SampleReport
