/*
 * Stores a tour from a JSON file in two stages: take() reads the file's bytes into contents_, and
 * run() parses them, converts the object to a TourDocument, saves it and prints the tour as the
 * store then returns it. A wrong argument or a file that cannot be opened gives UsageExitCode,
 * while unusable content raises AppError.
 */
#include "TourSaveAction.h"

#include "TourJson.h"
#include "TourPrinter.h"
#include "core/AppError.h"
#include "definitions/TourStore.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

std::optional<int> TourSaveAction::take(CliContext& context, const QStringList& values) {
    if (values.size() != 1) {
        context.err << "tour save bir dosya adı alır: tour save DOSYA.json" << Qt::endl;
        return UsageExitCode;
    }
    QFile file(values.first());
    if (!file.open(QIODevice::ReadOnly)) {
        context.err << "Dosya okunamadı: " << values.first() << " (" << file.errorString() << ")"
                    << Qt::endl;
        return UsageExitCode;
    }
    contents_ = file.readAll();
    return std::nullopt;
}

int TourSaveAction::run(CliContext& context, TFrZData& data, OperatorPrompt&) {
    QJsonParseError parsing;
    const QJsonDocument json = QJsonDocument::fromJson(contents_, &parsing);
    // Valid JSON need not be an object: [1] parses without an error, so isObject() is tested too
    // and the fixed text is shown. After a syntax error the document is null and the parser's
    // message is used.
    if (parsing.error != QJsonParseError::NoError || !json.isObject())
        throw AppError(QStringLiteral("Dosyada bir tur nesnesi yok: %1.")
                           .arg(json.isNull() ? parsing.errorString()
                                              : QStringLiteral("JSON nesnesi bekleniyordu")));
    QString problem;
    const std::optional<TourDocument> tour = TourJson::read(json.object(), problem);
    if (!tour)
        throw AppError(QStringLiteral("Dosyadaki tur okunamadı: ") + problem);
    TourStore store(data);
    store.save(*tour);
    TourPrinter::printTour(context, *store.find(tour->number));
    return 0;
}
