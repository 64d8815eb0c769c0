#include "DatabaseLocation.h"

DatabaseLocation DatabaseLocation::parse(const QString& text) {
    DatabaseLocation location;
    location.text_ = text;
    location.path_ = text;

    // Read the way the Firebird client reads it: an absolute path is local even
    // with a colon inside ("/data/x:y"); otherwise the text before the first colon
    // is "host" or "host/port".
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon <= 0 || text.startsWith(QLatin1Char('/')))
        return location;
    const QString prefix = text.left(colon);
    const qsizetype slash = prefix.indexOf(QLatin1Char('/'));
    if (slash == 0 || slash == prefix.size() - 1 || prefix.count(QLatin1Char('/')) > 1)
        return location;

    location.host_ = slash < 0 ? prefix : prefix.left(slash);
    location.port_ = slash < 0 ? QString() : prefix.mid(slash + 1);
    location.path_ = text.mid(colon + 1);
    return location;
}
