#pragma once

#include "AuditTime.h"

#include <QString>

#include <vector>

// The records of an audit's results, fields in the order the reports know them.
// The lists are vectors in creation order: each patrol owns its read records.

// One scheduled patrol start.
struct _TurSaati {
    AuditTime Saat = 0;
};

// One read of a started patrol, or one tour point the patrol left unchecked.
struct _Kayit {
    qint32 Sicil = 0;    // checkpoint SICIL or unchecked point number; 0 for other reads
    qint32 Cins = 0;     // 0 other read, 2 checkpoint row, 32 metal contact, 64 undefined burst
    QString Nokta;       // point name, or the text of a special read
    AuditTime Zaman = 0; // 0 for an unchecked point
    QString Hatalar;     // error lines, each ended by CR LF
    QString Durum;       // the event code read right after the checkpoint
    QString Sure;        // the interval since the previous guard or checkpoint read, "hh:nn:ss"
    bool Okundu = false; // made from a read (false: an unchecked point)
};

// One patrol, or one scheduled start without a patrol.
struct _BekciKayit {
    qint32 Sicil = 0; // guard SICIL; 0 when nobody started
    QString Isim;
    AuditTime Zaman = 0; // the guard read, or the scheduled start
    QString Aciklama;
    bool Basladi = false;
    bool Hatali = false;
    std::vector<_Kayit> Kayitlar;
};

// One start of the unchecked-point audit with the points it left unchecked.
struct _KontrolsuzRap {
    qint32 Sicil = 0; // guard SICIL; 0 for a missed start
    QString Isim;
    AuditTime Zaman = 0;
    QString Noktalar; // point names, each ended by CR LF
};
