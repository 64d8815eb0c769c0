#pragma once

#include "MetafileCanvas.h"
#include "MetafileRecordWriter.h"
#include "PageSetup.h"

// A Windows metafile of one sheet: a placeable metafile whose logical units
// are the engine's units (254 to the inch), its fonts in the Turkish character
// set and its text in code page 1254 (characters outside it become "?").
class WmfCanvas : public MetafileCanvas {
public:
    static constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
    static constexpr int kPlaceableHeaderSize = 22;

    explicit WmfCanvas(const PageSetup& setup);

    int firstObjectIndex() const override { return 0; }
    void createFont(int index, const FontSpec& font) override;
    void createPen(int index, const QColor& colour, int widthUnits) override;
    void createBrush(int index, const QColor& fill) override;
    void selectObject(int index) override;
    void deleteObject(int index) override;
    void setTextColour(const QColor& colour) override;
    void setTextAlign(quint16 align) override;
    void textOut(const MetafileTextLine& line, const QRect& clip) override;
    void moveTo(QPoint point) override;
    void lineTo(QPoint point) override;
    void rectangle(const QRect& rect) override;
    void picture(const QRect& rect, const QImage& image) override;
    QByteArray finish(int tableSize) override;

private:
    void begin(quint16 function);
    void end();
    void point(QPoint point); // y first, as the records keep it
    void pointRecord(quint16 function, QPoint point);

    MetafileRecordWriter out_;
    qsizetype recordStart_ = 0;
    quint32 largestRecord_ = 0; // in 16-bit words
};
