/*
 * Builds the main window and ties its parts together. The constructor makes the menus, toolbars
 * and probe panel; the first show then queues FormShow, which reads the configuration, opens the
 * databases and starts the USB link, in that order. The workspace is the state shared with the
 * child windows: its signals, and those of the active dataset, lead to ActionList1Update, which
 * sets the toolbars from what it finds. Signals of the USB link and the status poll fill the probe
 * panel. Closing waits for a running probe operation, then saves the configuration, closes the
 * children and commits.
 */
#include "TFrmAna.h"

#include "TFrSec.h"
#include "TFrSplash.h"
#include "core/AppConfig.h"
#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/AppPaths.h"
#include "core/Clock.h"
#include "core/DatabaseFileCopy.h"
#include "core/DayCount.h"
#include "core/LogFolder.h"
#include "core/MainClockText.h"
#include "core/PrivateFiles.h"
#include "core/SettingsConfirmation.h"
#include "device/HidTransportFactory.h"
#include "device/UsbLink.h"
#include "device/UsbState.h"
#include "device/UsbStatusPoll.h"
#include "reporting/ExportFormat.h"
#include "reporting/ReportExporter.h"
#include "reporting/ReportFile.h"
#include "storage/DataSource.h"
#include "storage/Dataset.h"
#include "storage/MainDatabaseCopy.h"
#include "storage/ProbeNames.h"
#include "storage/TFrZData.h"
#include "ui/components/DataNavigator.h"
#include "ui/components/MdiWallpaper.h"
#include "ui/components/MenuTree.h"
#include "ui/components/StandardErrorBox.h"
#include "ui/components/VardelonLogo.h"
#include "ui/definitions/TFrAracKayit.h"
#include "ui/definitions/TFrGuzergah.h"
#include "ui/definitions/TFrSofor.h"
#include "ui/definitions/TFrTurTanim.h"
#include "ui/definitions/TFrUsbTomTanit.h"
#include "ui/logs/TFrLogEkran.h"
#include "ui/operations/ProbeOperationWindow.h"
#include "ui/operations/TFrOgretUsb.h"
#include "ui/operations/TFrUsbAktar.h"
#include "ui/operations/TFrUsbListe.h"
#include "ui/operations/TFrUsbSil.h"
#include "ui/operations/TFrUsbVarTanit.h"
#include "ui/operations/TFrUsbVardelonBilgi.h"
#include "ui/operations/TFrUsbZaman.h"
#include "ui/operations/TFrVardelonBul.h"
#include "ui/reports/PreviewCommands.h"
#include "ui/reports/PreviewWindows.h"
#include "ui/reports/ReportFileDialogs.h"
#include "ui/reports/ReportPrinting.h"
#include "ui/reports/TFrmPrev.h"
#include "ui/reports/TFrmRaporMonitor.h"
#include "ui/reports/TFrmTurUyum.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSerialPort>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>
#include <iterator>

namespace {

constexpr int LeftPanelWidth = 223;
constexpr int UsbPanelHeight = 119;
// Leaves room inside the left panel: 207 plus the logo layout's 4-pixel margins on both sides
// makes 215, below the panel's 223.
constexpr QSize LogoSize{207, 67};
constexpr int PilPanelHeight = 18;

QFrame* panel(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

} // namespace

// Uses the transport createHidTransport() supplies. The constructor below takes any HidTransport
// and hands its ownership on to the UsbLink.
TFrmAna::TFrmAna(QWidget* parent) : TFrmAna(createHidTransport(), parent) {}

TFrmAna::TFrmAna(std::unique_ptr<HidTransport> transport, QWidget* parent)
    : QMainWindow(parent), prompt_(this), workspace_(new Workspace(this)),
      readReport_(ReportFile::read) {
    setObjectName(QStringLiteral("FrmAna"));
    setWindowTitle(ApplicationTitle());
    resize(1150, 734);
    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    new MdiWallpaper(MdiArea);
    setCentralWidget(MdiArea);
    connect(MdiArea, &QMdiArea::subWindowActivated, this, &TFrmAna::childWindowActivated);

    DataSource1 = new DataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    ComPort1 = new QSerialPort(this);
    ComPort1->setObjectName(QStringLiteral("ComPort1"));

    // The order matters: the toolbars use ActBul from buildActions, the tree in the left panel is
    // given the menu bar after buildMenu has filled it, the popup menu looks up window commands
    // that buildMenu created, and connectRecordButtons needs the toolbar's buttons.
    buildActions();
    buildMenu();
    buildToolbars();
    buildLeftPanel();
    buildPopupMenu();
    connectRecordButtons();

    TmrZmn.setInterval(1000);
    connect(&TmrZmn, &QTimer::timeout, this, &TFrmAna::TmrZmnTimer);
    TmrZmn.start();
    connectIdleUpdate();
    ActionList1Update();

    // The link comes after the panels because its signals write to their labels, and before the
    // poll, which is built on it. Its start() waits for FormShow, when the databases are open.
    HidCtl = std::make_unique<UsbLink>(std::move(transport), prompt_);
    TmrKayitOku = std::make_unique<UsbStatusPoll>(*HidCtl);
    connect(HidCtl.get(), &UsbLink::probeMissing, this, &TFrmAna::showProbeMissing);
    connect(HidCtl.get(), &UsbLink::probeAccepted, this, &TFrmAna::showProbeAccepted);
    connect(TmrKayitOku.get(), &UsbStatusPoll::statusRead, this, &TFrmAna::showProbeStatus);
    LbFoundFlash.setInterval(FlashInterval);
    connect(&LbFoundFlash, &QTimer::timeout, this, &TFrmAna::LbFoundTimer);
    // Puts the panel in its no-probe state and starts the flashing, as no signal has arrived yet.
    showProbeMissing();
}

TFrmAna::~TFrmAna() {
    // The child windows die after this body and take back what they set in the
    // workspace; the toolbars must not follow that any more.
    workspace_->disconnect(this);
    // Closing the MDI area's windows activates the others one by one while this
    // object is no longer a TFrmAna.
    MdiArea->disconnect(this);
    // The last watched source and dataset are cut off too, since changes during the children's
    // destruction could otherwise still ask for toolbar updates.
    if (watchedSource_)
        watchedSource_->disconnect(this);
    if (watchedDataset_)
        watchedDataset_->disconnect(this);
}

// ---- building ---------------------------------------------------------------

QAction* TFrmAna::addAction(const char* name, const QString& text, const QKeySequence& shortcut,
                            int image, void (TFrmAna::*slot)()) {
    // An image of -1 means no icon, and a null slot leaves the connection to the caller, as
    // buildActions does for the dataset commands.
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // The shortcuts work while a child window inside the MDI area has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setProperty("tag", 0);
    action->setProperty("imageIndex", image);
    if (image >= 0)
        action->setIcon(TreeImages::icon(image));
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    // Adding the action to the window itself is what makes its shortcut work, as it may sit in no
    // menu or toolbar. The qualified name is needed because this overload hides the base class's.
    QMainWindow::addAction(action);
    return action;
}

void TFrmAna::buildActions() {
    struct DatasetCommand {
        const char* name;
        const char* text;
        QKeySequence shortcut;
        int image;
        // A plain function pointer is enough, since the lambdas below capture nothing;
        // runOnDataset supplies the dataset active at the moment of the command.
        void (*command)(Dataset&);
    };
    const DatasetCommand commands[] = {
        {"DataSetFirst1", "İlk Kayıt", {}, TreeImages::First, [](Dataset& d) { d.first(); }},
        {"DataSetLast1", "Son Kayıt", {}, TreeImages::Last, [](Dataset& d) { d.last(); }},
        {"DataSetNext1", "Sonraki Kayıt", {}, TreeImages::Next, [](Dataset& d) { d.next(); }},
        {"DataSetPrior1", "Önceki Kayıt", {}, TreeImages::Prior, [](Dataset& d) { d.prior(); }},
        {"DataSetInsert1", "Yeni Kayıt", QKeySequence(Qt::Key_F5), TreeImages::Insert,
         [](Dataset& d) { d.insert(); }},
        {"DataSetDelete1", "Sil", QKeySequence(Qt::Key_F6), TreeImages::Delete,
         [](Dataset& d) { d.remove(); }},
        {"DataSetPost1", "Kaydet", QKeySequence(Qt::Key_F7), TreeImages::Post,
         [](Dataset& d) { d.post(); }},
        {"DataSetCancel1", "İptal", QKeySequence(Qt::Key_F8), TreeImages::Cancel,
         [](Dataset& d) { d.cancel(); }},
        {"DataSetRefresh1", "Yenile", QKeySequence(Qt::Key_F9), TreeImages::Refresh,
         [](Dataset& d) { d.refresh(); }},
        {"DataSetEdit1", "Düzelt", {}, TreeImages::Edit, [](Dataset& d) { d.edit(); }},
    };
    for (const DatasetCommand& entry : commands) {
        QAction* action = addAction(entry.name, QString::fromUtf8(entry.text), entry.shortcut,
                                    entry.image, nullptr);
        action->setToolTip(action->text());
        // Copied out of the row because the table is a local and is gone by the time the action
        // triggers; capturing entry by reference would leave the handler with a dangling one.
        auto* command = entry.command;
        connect(action, &QAction::triggered, this, [this, command] { runOnDataset(command); });
        // updateRecordButtons switches all of these together, depending only on whether a dataset
        // is open.
        datasetActions_ << action;
    }
    ActBul = addAction("ActBul", QStringLiteral("Ara"), QKeySequence(Qt::Key_F3), TreeImages::Find,
                       &TFrmAna::ActBulExecute);
    ActBul->setToolTip(QStringLiteral("Ara"));
    // The three steps of the product-box key sequence get no text and no icon; they are meant to
    // be reached by their shortcuts.
    addAction("ActAdim1", QString(),
              QKeySequence(ProductBoxChords::shortcut(ProductBoxChords::Chord::ArmFirst)), -1,
              &TFrmAna::ActAdim1Execute);
    addAction("ActAdim2", QString(),
              QKeySequence(ProductBoxChords::shortcut(ProductBoxChords::Chord::ArmSecond)), -1,
              &TFrmAna::ActAdim2Execute);
    addAction("ActAdim3", QString(),
              QKeySequence(ProductBoxChords::shortcut(ProductBoxChords::Chord::Show)), -1,
              &TFrmAna::ActAdim3Execute);
}

QMenu* TFrmAna::addTopMenu(const char* name, const QString& title, int image) {
    QMenu* menu = menuBar()->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    // The menu and its action carry the same name, so a lookup finds either one according to the
    // type asked for. The properties go on the action, which stands for the menu in the menu bar.
    QAction* action = menu->menuAction();
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty("tag", 0);
    action->setProperty("imageIndex", image);
    return menu;
}

QAction* TFrmAna::addMenuAction(QMenu* menu, const char* name, const QString& text, int image) {
    QAction* action = menu->addAction(TreeImages::icon(image), text);
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty("tag", 0);
    // addChildWindow reads imageIndex from the item that opened a window and gives the window the
    // same icon.
    action->setProperty("imageIndex", image);
    return action;
}

void TFrmAna::buildMenu() {
    QMenu* settings = addTopMenu("Ayarlar1", QStringLiteral("Ayarlar"), 22);
    connect(addMenuAction(settings, "Tanmlar1", QStringLiteral("Tanımlar"), 53),
            &QAction::triggered, this, &TFrmAna::Tanmlar1Click);
    // The port search is there but hidden: the USB probe needs no port.
    QAction* portSearch =
        addMenuAction(settings, "HaberlemePortu1", QStringLiteral("Haberleşme Portu"), 50);
    portSearch->setVisible(false);
    connect(portSearch, &QAction::triggered, this, &TFrmAna::HaberlemePortu1Click);

    QMenu* probe = addTopMenu("Vardelon1", QStringLiteral("Vardelon"), 23);
    QAction* tomDefinitions =
        addMenuAction(probe, "TOMTanmlama1", QStringLiteral("TOM Tanımlama"), 29);
    tomDefinitions->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(tomDefinitions, &QAction::triggered, this, &TFrmAna::TOMTanmlama1Click);
    QAction* tours = addMenuAction(probe, "TurTanmlama1", QStringLiteral("Tur Tanımlama"), 30);
    tours->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    connect(tours, &QAction::triggered, this, &TFrmAna::TurTanmlama1Click);
    connect(addMenuAction(probe, "VardelonTanmlama1", QStringLiteral("Vardelon Tanımlama"), 39),
            &QAction::triggered, this, &TFrmAna::VardelonTanmlama1Click);
    probe->addSeparator();
    connect(addMenuAction(probe, "ofr1", QStringLiteral("Şoför"), 31), &QAction::triggered, this,
            &TFrmAna::ofr1Click);
    connect(addMenuAction(probe, "Gzergah1", QStringLiteral("Güzergah"), 32), &QAction::triggered,
            this, &TFrmAna::Gzergah1Click);
    probe->addSeparator();
    connect(addMenuAction(probe, "Aralar1", QStringLiteral("Araçlar"), 43), &QAction::triggered,
            this, &TFrmAna::Aralar1Click);
    // The probe operations: the clock, the teaching, the reading of the TOM
    // list, the download and the clearing.
    QMenu* operations = probe->addMenu(TreeImages::icon(33), QStringLiteral("İşlemler"));
    operations->menuAction()->setObjectName(QStringLiteral("lemler1"));
    operations->menuAction()->setProperty("tag", 0);
    operations->menuAction()->setProperty("imageIndex", 33);
    QAction* clock = addMenuAction(operations, "Zaman1", QStringLiteral("Zaman"), 34);
    clock->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(clock, &QAction::triggered, this, &TFrmAna::Zaman1Click);
    QAction* teaching = addMenuAction(operations, "TOMret1", QStringLiteral("TOM Öğret"), 35);
    teaching->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(teaching, &QAction::triggered, this, &TFrmAna::TOMret1Click);
    QAction* tomList = addMenuAction(operations, "TOMListesi1", QStringLiteral("TOM Listesi"), 36);
    tomList->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(tomList, &QAction::triggered, this, &TFrmAna::TOMListesi1Click);
    QAction* download = addMenuAction(operations, "KaytAktar1", QStringLiteral("Kayıt Aktar"), 37);
    download->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(download, &QAction::triggered, this, &TFrmAna::KaytAktar1Click);
    connect(addMenuAction(operations, "Sil1", QStringLiteral("Sil"), 38), &QAction::triggered, this,
            &TFrmAna::Sil1Click);

    buildReportMenu();

    QMenu* info = addTopMenu("Bilgi1", QStringLiteral("Bilgi"), 25);
    connect(addMenuAction(info, "lemListesi1", QStringLiteral("İşlem Listesi"), 42),
            &QAction::triggered, this, &TFrmAna::lemListesi1Click);
    connect(addMenuAction(info, "VardelonBilgisi1", QStringLiteral("Vardelon Bilgisi"), 44),
            &QAction::triggered, this, &TFrmAna::VardelonBilgisi1Click);
    connect(addMenuAction(info, "Hakknda1", QStringLiteral("Hakkında"), 28), &QAction::triggered,
            this, &TFrmAna::Hakknda1Click);

    QMenu* help = addTopMenu("Yardm1", QStringLiteral("Yardım"), 47);
    // The help index has no content; the item is there and does nothing.
    addMenuAction(help, "ndex1", QStringLiteral("İndex"), 48);

    // buildPopupMenu finds the four items of this menu by their object names; rename them in both
    // places.
    QMenu* windows = addTopMenu("Pencere1", QStringLiteral("Pencere"), -1);
    connect(addMenuAction(windows, "WindowCascade1", QStringLiteral("&Basamakla"), -1),
            &QAction::triggered, MdiArea, &QMdiArea::cascadeSubWindows);
    connect(addMenuAction(windows, "WindowMinimizeAll1", QStringLiteral("&Tümünü Simge Yap"), -1),
            &QAction::triggered, this, [this] {
                for (QMdiSubWindow* child : MdiArea->subWindowList())
                    child->showMinimized();
            });
    connect(addMenuAction(windows, "WindowTileHorizontal1", QStringLiteral("Yatay Döşe"), -1),
            &QAction::triggered, MdiArea, &QMdiArea::tileSubWindows);
    connect(addMenuAction(windows, "WindowTileVertical1", QStringLiteral("Dikey Döşe"), -1),
            &QAction::triggered, this, [this] {
                // Side by side, each child the full height of the area.
                const QList<QMdiSubWindow*> children = MdiArea->subWindowList();
                if (children.isEmpty())
                    return;
                const QRect area = MdiArea->viewport()->rect();
                // Whole-pixel division: 1000 pixels for three children gives 333 each, at 0, 333
                // and 666, and the one pixel left over stays free at the right edge.
                const int width = area.width() / int(children.size());
                for (int index = 0; index < children.size(); ++index) {
                    // A minimised or maximised child is restored first, because the geometry is
                    // meant for its normal state.
                    children[index]->showNormal();
                    children[index]->setGeometry(index * width, 0, width, area.height());
                }
            });
}

void TFrmAna::buildReportMenu() {
    struct Item {
        const char* name;
        const char* text;
        int image;
    };
    // The tag of each item is its report kind; a separator parts the read
    // reports from the tour reports.
    const Item items[] = {
        {"GvenlikGrevlisi1", "Güvenlik Görevlisi", TreeImages::GuardReport},
        {"KontrolNoktas1", "Kontrol Noktası", TreeImages::CheckpointReport},
        {"OlayRaporu1", "Olay Raporu", TreeImages::EventList},
        {"TurDenetimli1", "Tur Denetimli", TreeImages::Vehicles},
        {"TurHatalar1", "Tur Hataları", TreeImages::TourErrors},
        {"KontrolEdilmeyenNoktalar1", "Kontrol Edilmeyen Noktalar", TreeImages::SettingsWindow}};
    QMenu* reports = addTopMenu("Raporlar1", QStringLiteral("Raporlar"), TreeImages::Reports);
    // The row index is the kind, so the table must keep the order of ReportKind; a row moved or
    // inserted would open another report than its text says.
    for (int kind = 0; kind < int(std::size(items)); ++kind) {
        if (kind == int(ReportKind::TourAudited))
            reports->addSeparator();
        QAction* item = addMenuAction(reports, items[kind].name,
                                      QString::fromUtf8(items[kind].text), items[kind].image);
        // Replaces the tag 0 that addMenuAction set; GvenlikGrevlisi1Click reads it back to learn
        // which of the six items was chosen.
        item->setProperty("tag", kind);
        connect(item, &QAction::triggered, this, &TFrmAna::GvenlikGrevlisi1Click);
    }
    // The overview of the tours' compliance follows the six reports.
    reports->addSeparator();
    connect(addMenuAction(reports, "TurUyumOzeti1", QStringLiteral("Tur Uyum Özeti"),
                          TreeImages::TourCompliance),
            &QAction::triggered, this, &TFrmAna::TurUyumOzeti1Click);
}

QToolBar* TFrmAna::addToolbar(const char* name, const QString& title) {
    QToolBar* bar = addToolBar(title);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setIconSize(QSize(16, 16));
    return bar;
}

QToolButton* TFrmAna::addButton(QToolBar* bar, const char* name, const QString& hint, int image) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(TreeImages::icon(image));
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

void TFrmAna::buildToolbars() {
    ToolBarIslem = addToolbar("ToolBarIslem", QStringLiteral("İşlem"));
    SpKaydetTo = addButton(ToolBarIslem, "SpKaydetTo", QStringLiteral("Kaydet"), TreeImages::Save);
    SpAc = addButton(ToolBarIslem, "SpAc", QStringLiteral("Aç"), TreeImages::Open);
    SpYazdirTo = addButton(ToolBarIslem, "SpYazdirTo", QStringLiteral("Yazdir"), TreeImages::Print);
    ToolBul = addButton(ToolBarIslem, "ToolBul", QStringLiteral("Ara"), TreeImages::Find);
    // With a default action the button takes its text, icon, tooltip and enabled state from ActBul
    // and triggers it on a click. Enabling the action in ActionList1Update therefore covers the
    // button, and no clicked connection is needed.
    ToolBul->setDefaultAction(ActBul);
    connect(SpKaydetTo, &QToolButton::clicked, this, &TFrmAna::SpKaydetToClick);
    connect(SpAc, &QToolButton::clicked, this, &TFrmAna::SpAcClick);
    connect(SpYazdirTo, &QToolButton::clicked, this, &TFrmAna::SpYazdirToClick);

    ToolBarKayit = addToolbar("ToolBarKayit", QStringLiteral("Kayıt"));
    BFirst = addButton(ToolBarKayit, "BFirst", QStringLiteral("İlk Kayıt"), TreeImages::First);
    BPrior = addButton(ToolBarKayit, "BPrior", QStringLiteral("Önceki Kayıt"), TreeImages::Prior);
    BNext = addButton(ToolBarKayit, "BNext", QStringLiteral("Sonraki Kayıt"), TreeImages::Next);
    BLast = addButton(ToolBarKayit, "BLast", QStringLiteral("Son Kayıt"), TreeImages::Last);
    ToolBarKayit->addSeparator();
    DBNavigator1 = new DataNavigator(ToolBarKayit);
    DBNavigator1->setDataSource(DataSource1);
    ToolBarKayit->addWidget(DBNavigator1);

    buildReportToolbar();

    ToolBarZaman = addToolbar("ToolBarZaman", QStringLiteral("Zaman"));
    LbZmn = new QLabel(ToolBarZaman);
    LbZmn->setObjectName(QStringLiteral("LbZmn"));
    QFont clockFont(QStringLiteral("Tahoma"));
    clockFont.setPixelSize(12);
    clockFont.setBold(true);
    LbZmn->setFont(clockFont);
    LbZmn->setContentsMargins(6, 0, 6, 0);
    ToolBarZaman->addWidget(LbZmn);
}

void TFrmAna::buildReportToolbar() {
    ToolBarRapor = addToolbar("ToolBarRapor", QStringLiteral("Rapor"));
    struct Look {
        QToolButton** button;
        const char* name;
        const char* hint;
        int image;
    };
    const Look before[] = {{&SpIlkTo, "SpIlkTo", "İlk Sayfa", TreeImages::PageFirst},
                           {&SpOncekiTo, "SpOncekiTo", "Önceki Sayfa", TreeImages::PagePrior}};
    const Look after[] = {{&SpSonrakiTo, "SpSonrakiTo", "Sonraki Sayfa", TreeImages::PageNext},
                          {&SpSonTo, "SpSonTo", "Son Sayfa", TreeImages::PageLast},
                          {&SpKucultTo, "SpKucultTo", "Küçült", TreeImages::ZoomOut},
                          {&SpBuyutTo, "SpBuyutTo", "Büyüt", TreeImages::ZoomIn},
                          {&SpGenisletTo, "SpGenisletTo", "Sayfa Genişliği", TreeImages::PageWidth},
                          {&SpTamSayfaTo, "SpTamSayfaTo", "Tam Sayfa", TreeImages::WholePage}};
    auto add = [this](const Look& look) {
        *look.button = addButton(ToolBarRapor, look.name, QString::fromUtf8(look.hint), look.image);
        // The order counts: updateReportToolbar takes the first two entries to be the buttons
        // toward the first page. The finished list has nine entries: two buttons, the page edit
        // and six more buttons.
        previewControls_ << *look.button;
    };
    for (const Look& look : before)
        add(look);
    Sayfa = new QLineEdit(QStringLiteral("1"), ToolBarRapor);
    Sayfa->setObjectName(QStringLiteral("Sayfa"));
    Sayfa->setToolTip(QStringLiteral("Görmek istediğiniz sayfayı girin"));
    Sayfa->setFixedWidth(40);
    Sayfa->setAlignment(Qt::AlignCenter);
    ToolBarRapor->addWidget(Sayfa);
    previewControls_ << Sayfa;
    for (const Look& look : after)
        add(look);
    ToolBarRapor->setVisible(false);
    connectReportToolbar();
}

void TFrmAna::connectReportToolbar() {
    const std::pair<QToolButton*, void (TFrmAna::*)()> clicks[] = {
        {SpIlkTo, &TFrmAna::SpIlkToClick},           {SpOncekiTo, &TFrmAna::SpOncekiToClick},
        {SpSonrakiTo, &TFrmAna::SpSonrakiToClick},   {SpSonTo, &TFrmAna::SpSonToClick},
        {SpKucultTo, &TFrmAna::SpKucultToClick},     {SpBuyutTo, &TFrmAna::SpBuyutToClick},
        {SpGenisletTo, &TFrmAna::SpGenisletToClick}, {SpTamSayfaTo, &TFrmAna::SpTamSayfaToClick}};
    for (const auto& [button, slot] : clicks)
        connect(button, &QToolButton::clicked, this, slot);
    connect(Sayfa, &QLineEdit::textChanged, this, &TFrmAna::SayfaChange);
    // eventFilter then sees the edit's focus and key events before the edit does.
    Sayfa->installEventFilter(this);
}

QWidget* TFrmAna::buildUsbPanel() {
    QFrame* Panel3 = panel(this, "Panel3");
    Panel3->setFixedHeight(UsbPanelHeight);
    auto* layout = new QVBoxLayout(Panel3);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    auto addLabel = [&](const char* name, const QString& text) {
        auto* label = new QLabel(text, Panel3);
        label->setObjectName(QString::fromLatin1(name));
        layout->addWidget(label);
        return label;
    };
    LbFound = addLabel("LbFound", QStringLiteral("Vardelon Yok"));
    QFont bold = LbFound->font();
    bold.setBold(true);
    LbFound->setFont(bold);
    // Flashing must not make the labels below jump.
    QSizePolicy keepPlace = LbFound->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    LbFound->setSizePolicy(keepPlace);
    LbKay = addLabel("LbKay", QString());
    LBKalemNo = addLabel("LBKalemNo", QString());
    LbKalAd = addLabel("LbKalAd", QString());
    BtKayitAktar = new QPushButton(QStringLiteral("Kayit Aktar"), Panel3);
    BtKayitAktar->setObjectName(QStringLiteral("BtKayitAktar"));
    connect(BtKayitAktar, &QPushButton::clicked, this, &TFrmAna::BtKayitAktarClick);
    layout->addWidget(BtKayitAktar);
    PilPanel = panel(Panel3, "PilPanel");
    PilPanel->setFixedHeight(PilPanelHeight);
    auto* pilLayout = new QVBoxLayout(PilPanel);
    pilLayout->setContentsMargins(0, 0, 0, 0);
    PilDurum = new QProgressBar(PilPanel);
    PilDurum->setObjectName(QStringLiteral("PilDurum"));
    PilDurum->setFormat(QStringLiteral("Pil %p%"));
    // The range equals percent, so %p shows the level as given. QProgressBar ignores a value
    // outside its range and keeps the last one.
    PilDurum->setRange(0, 100);
    PilDurum->setValue(0);
    pilLayout->addWidget(PilDurum);
    layout->addWidget(PilPanel);
    layout->addStretch();
    return Panel3;
}

void TFrmAna::buildLeftPanel() {
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("PnlSol"));
    left->setFixedWidth(LeftPanelWidth);
    auto* layout = new QVBoxLayout(left);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    Tree = new MenuTree(left);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setImages(&TreeImages::icon);
    Tree->setMenu(menuBar());
    layout->addWidget(Tree, 1);
    layout->addWidget(buildUsbPanel());

    QFrame* logoPanel = panel(left, "PnlLogo");
    auto* logoLayout = new QVBoxLayout(logoPanel);
    logoLayout->setContentsMargins(4, 4, 4, 4);
    auto* ImgMar = new QLabel(logoPanel);
    ImgMar->setObjectName(QStringLiteral("ImgMar"));
    ImgMar->setFixedSize(LogoSize);
    ImgMar->setPixmap(VardelonLogo::logo(LogoSize));
    ImgMar->setScaledContents(true);
    logoLayout->addWidget(ImgMar, 0, Qt::AlignCenter);
    layout->addWidget(logoPanel);

    auto* dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("DockSol"));
    // An empty widget takes the place of the title bar, and without dock features the panel can be
    // neither moved, floated nor closed.
    dock->setTitleBarWidget(new QWidget(dock));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(left);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
}

void TFrmAna::buildPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* copy = PopupMenu1->addAction(QStringLiteral("Dosyayı Aktar"));
    copy->setObjectName(QStringLiteral("DosyayAktar1"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    copy->setShortcutContext(Qt::WindowShortcut);
    copy->setProperty("tag", 0);
    copy->setProperty("imageIndex", -1);
    connect(copy, &QAction::triggered, this, &TFrmAna::DosyayAktar1Click);
    // Also added to the window, so Ctrl+S works without opening the popup.
    QMainWindow::addAction(copy);
    // The window arrangement is also at hand on the popup.
    PopupMenu1->addSeparator();
    // These are the very actions of the Pencere menu, found among this window's descendants, so
    // their connections and state are shared and nothing has to be connected again.
    for (const char* name :
         {"WindowCascade1", "WindowMinimizeAll1", "WindowTileHorizontal1", "WindowTileVertical1"})
        PopupMenu1->addAction(findChild<QAction*>(QString::fromLatin1(name)));

    Save1 = new QFileDialog(this, QStringLiteral("Dosyayı Aktar"));
    Save1->setObjectName(QStringLiteral("Save1"));
    Save1->setAcceptMode(QFileDialog::AcceptSave);
    Save1->setFileMode(QFileDialog::AnyFile);
    Save1->setNameFilter(QStringLiteral("Veritabanı (*.gdb)"));
    Save1->setDefaultSuffix(QStringLiteral("gdb"));
    Save1->setOption(QFileDialog::DontUseNativeDialog);
}

void TFrmAna::contextMenuEvent(QContextMenuEvent* event) {
    // A right click arrives here only if the widget under the cursor left its context menu event
    // unaccepted.
    PopupMenu1->popup(event->globalPos());
}

void TFrmAna::connectRecordButtons() {
    connect(BFirst, &QToolButton::clicked, this, &TFrmAna::BFirstClick);
    connect(BLast, &QToolButton::clicked, this, &TFrmAna::BLastClick);
    // Starts stepping when BPrior or BNext goes down. Timer1 receives the step to run and a test
    // that tells it when nothing is left to step to; releasing the button calls its release().
    auto pressed = [this](bool forward) {
        Dataset* dataset = activeDataset();
        if (!dataset || !dataset->isOpen())
            return;
        // The dataset may be freed while the button is held, for example when its window closes,
        // so both lambdas check the guarded pointer instead of using the raw one.
        QPointer<Dataset> guarded(dataset);
        Timer1.press(
            [this, guarded, forward] {
                StandardErrorBox::run(this, [guarded, forward] {
                    if (guarded)
                        forward ? guarded->next() : guarded->prior();
                });
                // Updates at once rather than at idle time, so the button goes off as soon as the
                // step reaches an end.
                ActionList1Update();
            },
            [guarded, forward] { return !guarded || (forward ? guarded->eof() : guarded->bof()); });
    };
    connect(BPrior, &QToolButton::pressed, this, [pressed] { pressed(false); });
    connect(BNext, &QToolButton::pressed, this, [pressed] { pressed(true); });
    for (QToolButton* button : {BPrior, BNext, BFirst})
        connect(button, &QToolButton::released, &Timer1, &RecordAutoRepeat::release);
}

// ---- run --------------------------------------------------------------------

void TFrmAna::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    // Set before queuing, because the window can be shown again later, by bringToFront for one,
    // and FormShow must run just once.
    shownOnce_ = true;
    // Queued, so the window is on screen while the databases open.
    QMetaObject::invokeMethod(this, &TFrmAna::FormShow, Qt::QueuedConnection);
}

void TFrmAna::FormShow() {
    UsbBusy = false;
    workspace_->setSerialPort(ComPort1);
    workspace_->clearSearchHandler();
    workspace_->setActiveDataSource(DataSource1);
    setWindowTitle(ApplicationTitle());
    Tree->expandAll();
    // The configuration has to be read before renamePort, which takes the port name from
    // AppConfig.
    ReadConfig();
    renamePort();
    // errorOf hands the error text back instead of showing it, because a failure here has to hide
    // the splash before any box appears.
    const std::optional<QString> error =
        StandardErrorBox::errorOf([] { FrZData->OpenDatabases(); });
    if (error) {
        // Without its databases the program cannot run: show why and end. The
        // splash stays on top and would hide the box.
        if (TFrSplash* splash = workspace_->window<TFrSplash>())
            splash->hide();
        closed_ = true; // nothing is written on the way out
        StandardErrorBox::show(this, *error);
        // Posted, so that this slot returns before the event loop is told to end.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        return;
    }
    const double now = DayCountFromDateTime(appClock().now());
    // The period runs from one day before now to one day after it. With now at 45000.5, to is
    // 45001.5 and the start is 45001.5 - 2 = 44999.5.
    const double to = now + 1;
    workspace_->setReportPeriod(to - 2, to, Workspace::PeriodOrigin::Start);
    // Fills the clock now instead of leaving it to the next tick of TmrZmn.
    TmrZmnTimer();
    LogFolder = AppPaths::logFolder();
    PrivateFiles::makeFolder(LogFolder);
    ActionList1Update();
    // Last, because a probe's status leads to probeNameText, which reads the main database. An
    // error in starting the link is shown but does not end the program.
    StandardErrorBox::run(this, [this] { HidCtl->start(); });
    announce("ready");
}

void TFrmAna::closeEvent(QCloseEvent* event) {
    // A running operation comes first: while it lasts the request is refused, and
    // waitsForRunningOperation repeats it later.
    if (waitsForRunningOperation()) {
        event->ignore();
        return;
    }
    if (!closed_) {
        // Marked before anything is undone, so a further close event goes straight to accept().
        // FormShow sets it too when the databases failed to open, and nothing is saved then.
        closed_ = true;
        TmrKayitOku->stop();
        StandardErrorBox::run(this, [] { WriteConfig(); });
        // The children go before the commit, so anything they still write while closing is part of
        // it.
        closeChildWindows();
        StandardErrorBox::run(this, [] {
            // FrZData may be null or its connection closed, and then there is nothing to commit.
            if (FrZData && FrZData->ZCon().isOpen()) {
                FrZData->setMainAutoCommit(false);
                FrZData->commitMain();
            }
        });
        ComPort1->close();
        workspace_->setSerialPort(nullptr);
    }
    event->accept();
}

// Closing commits the main connection, and a probe operation's rows are then
// half-way through their transaction; a close request (a termination signal, a
// logout) waits for the operation, then closes its window and the program.
bool TFrmAna::waitsForRunningOperation() {
    ProbeDialog* operation = ProbeDialog::runningWindow();
    if (!operation)
        return false;
    // Repeated close requests during one operation must not connect again, or each would add its
    // own close() at the end.
    if (!closeAfterOperation_) {
        closeAfterOperation_ = true;
        connect(
            operation, &ProbeDialog::operationEnded, this,
            [this, operation] {
                operation->reject();
                // Queued so that the dialog's own event handling can unwind after reject() before
                // this window closes.
                QMetaObject::invokeMethod(
                    this, [this] { close(); }, Qt::QueuedConnection);
            },
            Qt::SingleShotConnection);
    }
    return true;
}

void TFrmAna::closeChildWindows() {
    // closeAllSubWindows sends each child a close event, and one that ignores it stays open.
    // Tanmlar1Click hands this method to SettingsConfirmation as well.
    MdiArea->closeAllSubWindows();
    // Children that free themselves do so at once; the rest are gone before
    // the databases move.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TFrmAna::renamePort() {
    // QSerialPort goes on using the device it opened whatever name is set later, so the port is
    // closed first. This method does not open it again.
    ComPort1->close();
    ComPort1->setPortName(AppConfig.ComPort);
}

// ---- USB probe panel -----------------------------------------------------------

void TFrmAna::setProbeFound(bool found) {
    LbFound->setText(found ? QStringLiteral("Vardelon Bulundu") : QStringLiteral("Vardelon Yok"));
    LbFound->setStyleSheet(found ? QStringLiteral("color: #008000;")
                                 : QStringLiteral("color: #b00000;"));
    // The last flash may have hidden the label; stopping the timer in that phase would leave it
    // invisible.
    LbFound->show();
    if (found)
        LbFoundFlash.stop();
    else
        LbFoundFlash.start();
}

void TFrmAna::LbFoundTimer() {
    // isHidden() is the label's own flag and does not depend on whether the window is on screen,
    // as isVisible() would.
    LbFound->setHidden(!LbFound->isHidden());
}

void TFrmAna::showProbeMissing() {
    setProbeFound(false);
    BtKayitAktar->setEnabled(false);
    for (QWidget* widget : {static_cast<QWidget*>(LbKay), static_cast<QWidget*>(BtKayitAktar),
                            static_cast<QWidget*>(PilPanel)})
        widget->hide();
    // The number and name labels are emptied here rather than hidden, and the next status fills
    // them again.
    LBKalemNo->clear();
    LbKalAd->clear();
}

void TFrmAna::showProbeAccepted() {
    // Changes only the found label. The count, battery and name stay as they were until the poll
    // delivers the first status.
    setProbeFound(true);
}

void TFrmAna::showProbeStatus(const UsbPanelStatus& status) {
    // With 12 unread records the label reads "Kayıt Sayısı: 12" and the button is enabled; with 0
    // it reads "Kayıt Yok." and the button is disabled.
    LbKay->setText(status.unreadRecords > 0
                       ? QStringLiteral("Kayıt Sayısı: ") + QString::number(status.unreadRecords)
                       : QStringLiteral("Kayıt Yok."));
    BtKayitAktar->setEnabled(status.unreadRecords > 0);
    PilDurum->setValue(status.batteryLevel);
    LBKalemNo->setText(QStringLiteral("Vardelon No: ") + QString::number(status.probeNumber));
    // Cleared before the lookup, so a failing database read leaves the label empty instead of
    // showing the name of the probe seen before.
    LbKalAd->clear();
    StandardErrorBox::run(this,
                          [this, &status] { LbKalAd->setText(probeNameText(status.probeNumber)); });
    for (QWidget* widget : {static_cast<QWidget*>(PilPanel), static_cast<QWidget*>(LbKay),
                            static_cast<QWidget*>(BtKayitAktar), static_cast<QWidget*>(LBKalemNo),
                            static_cast<QWidget*>(LbKalAd)})
        widget->show();
}

QString TFrmAna::probeNameText(quint16 number) {
    // A number without a stored name gives an empty optional, shown as "Tanımlı Değil".
    const std::optional<QString> name = ProbeNames(FrZData->ZCon()).nameOf(number);
    return QStringLiteral("Vardelon Ad: ") + name.value_or(QStringLiteral("Tanımlı Değil"));
}

void TFrmAna::TmrZmnTimer() {
    LbZmn->setText(mainClockText(appClock()));
}

void TFrmAna::announce(const char* line) {
    // A test starting the program as a process reads these lines to know where it is.
    if (qEnvironmentVariableIsSet("VARDELON_ANNOUNCE")) {
        std::printf("%s\n", line);
        // Output into a pipe is usually buffered in blocks; without the flush the reading process
        // could get the line much later.
        std::fflush(stdout);
    }
}

void TFrmAna::bringToFront() {
    // Only the minimised bit is cleared, so a window that was maximised before comes back
    // maximised.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    announce("raised");
}

// ---- idle update --------------------------------------------------------------

// The toolbars follow the workspace and the active dataset: every change asks
// for one update, which runs when the event loop is next idle, so a burst of
// changes (a window activating sets three values) updates once.
void TFrmAna::connectIdleUpdate() {
    connect(workspace_, &Workspace::activeDataSourceChanged, this, &TFrmAna::watchDataSource);
    connect(workspace_, &Workspace::searchHandlerChanged, this, &TFrmAna::scheduleIdleUpdate);
    connect(workspace_, &Workspace::activePreviewChanged, this, &TFrmAna::scheduleIdleUpdate);
    // A changed text runs SayfaChange, so paging inside the preview window also sets the paging
    // buttons.
    connect(workspace_, &Workspace::previewPageShown, this,
            [this](int page) { Sayfa->setText(QString::number(page)); });
    // The preview's keypad + and − are the zoom buttons, while they are enabled.
    connect(workspace_, &Workspace::previewZoomRequested, this, [this](bool in) {
        // The enabled state carries the zoom limits, so the keypad stops where the buttons stop.
        if (in && SpBuyutTo->isEnabled())
            SpBuyutToClick();
        else if (!in && SpKucultTo->isEnabled())
            SpKucultToClick();
    });
}

void TFrmAna::scheduleIdleUpdate() {
    if (idleUpdatePending_)
        return;
    idleUpdatePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the update, not after it: updateReportToolbar may ask for a further
            // update while this one runs, and that request would be dropped if the flag were still
            // set.
            idleUpdatePending_ = false;
            ActionList1Update();
        },
        Qt::QueuedConnection);
}

void TFrmAna::watchDataSource(DataSource* source) {
    // Without the disconnect the old source would keep steering watchDataset after another window
    // has become active.
    if (watchedSource_)
        watchedSource_->disconnect(this);
    watchedSource_ = source;
    if (source)
        connect(source, &DataSource::datasetChanged, this, &TFrmAna::watchDataset);
    // The source may hold a dataset already, for which no datasetChanged will come.
    watchDataset(source ? source->dataset() : nullptr);
}

// Opening, closing, moving, editing and re-reading change the ends of the
// dataset or the navigator's commands; a freed dataset leaves the toolbar idle.
void TFrmAna::watchDataset(Dataset* dataset) {
    // A dataset stays connected only while it is watched; watching the same one again would
    // otherwise double its connections.
    if (watchedDataset_)
        watchedDataset_->disconnect(this);
    watchedDataset_ = dataset;
    if (dataset) {
        connect(dataset, &Dataset::afterOpen, this, &TFrmAna::scheduleIdleUpdate);
        connect(dataset, &Dataset::afterClose, this, &TFrmAna::scheduleIdleUpdate);
        connect(dataset, &Dataset::afterScroll, this, &TFrmAna::scheduleIdleUpdate);
        connect(dataset, &Dataset::stateChanged, this, &TFrmAna::scheduleIdleUpdate);
        connect(dataset, &Dataset::dataChanged, this, &TFrmAna::scheduleIdleUpdate);
        connect(dataset, &QObject::destroyed, this, &TFrmAna::scheduleIdleUpdate);
    }
    scheduleIdleUpdate();
}

Dataset* TFrmAna::activeDataset() const {
    DataSource* source = workspace_->ActiveDataSource();
    return source ? source->dataset() : nullptr;
}

// Reads the present state afresh instead of being told what changed, so it can be called at any
// time, directly after a command or through scheduleIdleUpdate.
void TFrmAna::ActionList1Update() {
    Dataset* dataset = activeDataset();
    if (DBNavigator1->dataSource() != workspace_->ActiveDataSource())
        DBNavigator1->setDataSource(workspace_->ActiveDataSource());
    DBNavigator1->updateButtons();
    updateRecordButtons(dataset);
    ActBul->setEnabled(bool(workspace_->SearchHandler()));
    updateReportToolbar();
}

void TFrmAna::updateRecordButtons(Dataset* dataset) {
    // bof() and eof() are asked only of an open dataset; with none, the four buttons and all
    // dataset actions go off.
    const bool open = dataset && dataset->isOpen();
    BFirst->setEnabled(open && !dataset->bof());
    BPrior->setEnabled(open && !dataset->bof());
    BNext->setEnabled(open && !dataset->eof());
    BLast->setEnabled(open && !dataset->eof());
    for (QAction* action : datasetActions_)
        action->setEnabled(open);
    // Neither direction is left, for instance because the dataset closed under a held button, so
    // the repeating is ended here.
    if (!BPrior->isEnabled() && !BNext->isEnabled())
        Timer1.release();
}

void TFrmAna::updateReportToolbar() {
    ReportPreview* preview = workspace_->ActivePreview();
    const bool previewing = preview != nullptr;
    if (ToolBarRapor->isVisible() != previewing)
        ToolBarRapor->setVisible(previewing);
    SpYazdirTo->setEnabled(previewing);
    // A report loaded from a file can be printed but not saved again.
    SpKaydetTo->setEnabled(previewing && preview->reportTag() != ReportPreview::LoadedReportTag);
    // The rest is only for a preview not handled by an earlier pass. Without this test every
    // update would reset the paging and zoom buttons that the clicks have set. LastPreview keeps
    // its value while no preview is active, so returning to the same one resets nothing.
    if (!previewing || preview->previewWidget() == LastPreview)
        return;
    // A preview seen for the first time: its paging starts on its own page.
    LastPreview = preview->previewWidget();
    for (QWidget* control : previewControls_.mid(0, 2))
        control->setEnabled(false);
    Sayfa->setText(QString::number(preview->pageNumber()));
    // Showing the page ran SayfaChange; the eleven follow the pages alone.
    const bool hasPages = preview->pageCount() > 0;
    // Nine controls here, plus print and save below, make the eleven.
    for (QWidget* control : previewControls_)
        control->setEnabled(hasPages);
    SpYazdirTo->setEnabled(hasPages);
    SpKaydetTo->setEnabled(hasPages);
    // The print and save rules above have the last word, at the next idle moment.
    scheduleIdleUpdate();
}

// ---- report toolbar -------------------------------------------------------------

void TFrmAna::pagePreview(int page) {
    if (ReportPreview* preview = workspace_->ActivePreview())
        PreviewCommands::showPageKeepingView(*preview, page);
}

void TFrmAna::showPreviewPage() {
    // The page is read back from the preview, not from what was asked for. If the edit's text
    // changes, SayfaChange runs and has the last word on the paging buttons.
    if (ReportPreview* preview = workspace_->ActivePreview())
        Sayfa->setText(QString::number(preview->pageNumber()));
}

void TFrmAna::enableTowardFirst(bool enabled) {
    SpIlkTo->setEnabled(enabled);
    SpOncekiTo->setEnabled(enabled);
}

void TFrmAna::enableTowardLast(bool enabled) {
    SpSonrakiTo->setEnabled(enabled);
    SpSonTo->setEnabled(enabled);
}

void TFrmAna::SpIlkToClick() {
    // From page 3 of 3, the preview goes to page 1, the edit changes from 3 to 1, and SayfaChange
    // confirms the back buttons off (1 is the first page) and the forward ones on (1 is not 3).
    pagePreview(1);
    enableTowardFirst(false);
    enableTowardLast(true);
    showPreviewPage();
}

void TFrmAna::SpOncekiToClick() {
    ReportPreview* preview = workspace_->ActivePreview();
    if (!preview)
        return;
    enableTowardLast(true);
    pagePreview(preview->pageNumber() - 1);
    // Tested on the page reached: from 2 the preview arrives at 1, and both back buttons go off.
    if (preview->pageNumber() == 1)
        enableTowardFirst(false);
    showPreviewPage();
}

void TFrmAna::SpSonrakiToClick() {
    ReportPreview* preview = workspace_->ActivePreview();
    if (!preview)
        return;
    enableTowardFirst(true);
    pagePreview(preview->pageNumber() + 1);
    if (preview->pageNumber() == preview->pageCount())
        enableTowardLast(false);
    showPreviewPage();
}

void TFrmAna::SpSonToClick() {
    ReportPreview* preview = workspace_->ActivePreview();
    if (!preview)
        return;
    pagePreview(preview->pageCount());
    enableTowardFirst(true);
    enableTowardLast(false);
    showPreviewPage();
}

// Whoever changed the page edit, the paging buttons follow the page shown.
void TFrmAna::SayfaChange() {
    ReportPreview* preview = workspace_->ActivePreview();
    if (!preview)
        return;
    // Compares the page shown, not the text. Typing a number only moves the preview once Enter
    // reaches SayfaKeyPress.
    enableTowardFirst(preview->pageNumber() != 1);
    enableTowardLast(preview->pageNumber() != preview->pageCount());
}

void TFrmAna::SayfaEnter() {
    // After the click that focused the edit has placed its cursor.
    QTimer::singleShot(0, Sayfa, &QLineEdit::selectAll);
}

// Returning true swallows the key, false lets the edit handle it.
bool TFrmAna::SayfaKeyPress(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (ReportPreview* preview = workspace_->ActivePreview()) {
            const int page = PreviewCommands::pageOfText(Sayfa->text());
            // A number beyond the last page is ignored: 12 entered for 8 pages leaves the preview
            // where it is.
            if (page <= preview->pageCount())
                preview->showPage(page);
            // Called directly because Enter leaves the text unchanged and no textChanged would
            // come.
            SayfaChange();
        }
        return true;
    }
    // Keys that type nothing (arrows, Delete) and Tab keep their meaning; of
    // what types, only digits and backspace reach the edit.
    const QString text = event->text();
    // Tab does carry a text, so it needs its own test, or focus could not leave the edit by that
    // key.
    if (text.isEmpty() || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;
    const QChar typed = text.front();
    // Only the first character is looked at: "7" gives false and reaches the edit, "a" gives true
    // and is dropped.
    return !(typed >= QLatin1Char('0') && typed <= QLatin1Char('9')) && typed != QLatin1Char('\b');
}

bool TFrmAna::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Sayfa) {
        // Focus events are only observed and go on to the edit; for keys SayfaKeyPress decides.
        if (event->type() == QEvent::FocusIn)
            SayfaEnter();
        else if (event->type() == QEvent::KeyPress)
            return SayfaKeyPress(static_cast<QKeyEvent*>(event));
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFrmAna::zoomPreview(int delta) {
    if (ReportPreview* preview = workspace_->ActivePreview())
        PreviewCommands::zoomBy(*preview, delta);
}

void TFrmAna::SpKucultToClick() {
    // A step down makes room to grow again, so the other button comes back before the limit is
    // checked.
    SpBuyutTo->setEnabled(true);
    zoomPreview(-PreviewCommands::ZoomStep);
    ReportPreview* preview = workspace_->ActivePreview();
    if (preview && preview->zoom() <= SmallestZoom)
        SpKucultTo->setEnabled(false);
}

void TFrmAna::SpBuyutToClick() {
    SpKucultTo->setEnabled(true);
    zoomPreview(PreviewCommands::ZoomStep);
    ReportPreview* preview = workspace_->ActivePreview();
    // Strictly greater, so at exactly LargestZoom one more step is still possible, whereas
    // SpKucultToClick already stops when SmallestZoom is reached.
    if (preview && preview->zoom() > LargestZoom)
        SpBuyutTo->setEnabled(false);
}

void TFrmAna::SpGenisletToClick() {
    if (ReportPreview* preview = workspace_->ActivePreview())
        preview->fitWidth();
    // Fitting sets a zoom of its own, so limits reached by stepping no longer say anything.
    SpBuyutTo->setEnabled(true);
    SpKucultTo->setEnabled(true);
}

void TFrmAna::SpTamSayfaToClick() {
    if (ReportPreview* preview = workspace_->ActivePreview())
        preview->fitPage();
}

// The report is held for the length of the command, so a preview closing
// meanwhile does not take its pages away.
void TFrmAna::SpYazdirToClick() {
    ReportPreview* preview = workspace_->ActivePreview();
    const std::shared_ptr<const ReportDocument> report = workspace_->ActiveReport();
    if (!preview || !report)
        return;
    QString error;
    if (!ReportPrinting::print(this, *report, preview->pageNumber(), runDialog_, &error) &&
        !error.isEmpty())
        StandardErrorBox::show(this, error);
}

void TFrmAna::SpKaydetToClick() {
    const std::shared_ptr<const ReportDocument> report = workspace_->ActiveReport();
    if (!report)
        return;
    const std::optional<ReportFileDialogs::SaveTarget> target =
        ReportFileDialogs::chooseSaveTarget(this, *report, runDialog_);
    if (!target)
        return;
    const ExportOutcome outcome = ReportExporter::write(*report, target->format, target->path);
    if (!outcome.ok)
        StandardErrorBox::show(this, outcome.error);
}

void TFrmAna::SpAcClick() {
    const QString path = ReportFileDialogs::chooseReportFile(this, runDialog_);
    if (!path.isEmpty())
        openSavedReport(path);
}

// A file that cannot be read opens no window.
void TFrmAna::openSavedReport(const QString& path) {
    QString error;
    // readReport_ is a member set to ReportFile::read in the constructor, so the reader can be
    // exchanged without touching this method.
    std::optional<PreparedReport> pages = readReport_(path, &error);
    if (!pages) {
        StandardErrorBox::show(this, error);
        return;
    }
    // The pages are moved into a shared document, because a print or save command may hold the
    // report beside its preview.
    PreviewWindows::show(*this,
                         std::make_shared<const ReportDocument>(
                             path, ReportDocument::kLoadedReportTag, std::move(*pages)),
                         0);
}

// ---- commands -------------------------------------------------------------------

void TFrmAna::runOnDataset(void (*command)(Dataset&)) {
    // The dataset is looked up at the time of the command, so a command follows whichever source
    // is active. With no open dataset it does nothing, and a command's error is shown before the
    // buttons are updated.
    Dataset* dataset = activeDataset();
    if (!dataset || !dataset->isOpen())
        return;
    StandardErrorBox::run(this, [dataset, command] { command(*dataset); });
    ActionList1Update();
}

void TFrmAna::BFirstClick() {
    runOnDataset([](Dataset& dataset) { dataset.first(); });
}

void TFrmAna::BLastClick() {
    runOnDataset([](Dataset& dataset) { dataset.last(); });
}

void TFrmAna::ActBulExecute() {
    // A copy: the search may open a window that sets another handler.
    const Workspace::SearchRoutine search = workspace_->SearchHandler();
    if (search)
        StandardErrorBox::run(this, [this, &search] { search(ActBul); });
}

void TFrmAna::ActAdim1Execute() {
    chords_.press(ProductBoxChords::Chord::ArmFirst);
}

void TFrmAna::ActAdim2Execute() {
    chords_.press(ProductBoxChords::Chord::ArmSecond);
}

void TFrmAna::ActAdim3Execute() {
    // chords_ receives the two arming steps as well; the box opens only when press() answers true
    // for the last one.
    if (chords_.press(ProductBoxChords::Chord::Show))
        showProductBox();
}

void TFrmAna::showProductBox() {
    auto* box = new QMessageBox(
        QMessageBox::Information, ApplicationTitle(),
        ApplicationTitle() +
            QStringLiteral("\n\nElektronik bekçi tur kontrol sistemi: Vardelon "
                           "kalemlerinden kayıt aktarımı, tur denetimi ve raporlar."),
        QMessageBox::Ok, this);
    // Frees the box when it closes; without it each showing would leave one behind as a child of
    // this window.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("ProductBox"));
    box->setIconPixmap(VardelonLogo::logo(LogoSize));
    box->exec();
}

// The probe windows are modal and made anew for every use; the status poll reads
// the changed figures soon after.
void TFrmAna::KaytAktar1Click() {
    if (UsbDeviceMissing(prompt_))
        return;
    StandardErrorBox::run(this, [this] {
        // A local window: exec() returns when it has closed, and it is destroyed before the poll
        // is restarted.
        TFrUsbAktar window(*HidCtl, this);
        window.exec();
    });
    // Reached after an error too, since StandardErrorBox::run shows it and returns.
    TmrKayitOku->restart(UsbStatusPoll::AfterOperation);
}

void TFrmAna::Sil1Click() {
    if (UsbDeviceMissing(prompt_))
        return;
    StandardErrorBox::run(this, [this] {
        TFrUsbSil window(*HidCtl, this);
        window.exec();
    });
    TmrKayitOku->restart(UsbStatusPoll::AfterOperation);
}

// For the probe windows that need only the link and a parent, and after which the poll keeps its
// rhythm. The download and clearing commands stand apart because they restart it.
template <class Window> void TFrmAna::execUsbWindow() {
    if (UsbDeviceMissing(prompt_))
        return;
    StandardErrorBox::run(this, [this] {
        Window window(*HidCtl, this);
        window.exec();
    });
}

void TFrmAna::TOMret1Click() {
    execUsbWindow<TFrOgretUsb>();
}

void TFrmAna::TOMListesi1Click() {
    if (UsbDeviceMissing(prompt_))
        return;
    StandardErrorBox::run(this, [this] {
        // Takes a callback beyond link and parent, which is why execUsbWindow does not serve here:
        // a report the window hands over opens as a preview through showReportPreview.
        TFrUsbListe window(
            *HidCtl,
            [this](std::shared_ptr<const ReportDocument> report) {
                showReportPreview(std::move(report));
            },
            this);
        window.exec();
    });
}

void TFrmAna::showReportPreview(std::shared_ptr<const ReportDocument> report) {
    PreviewWindows::show(*this, std::move(report), TreeImages::TomList);
}

void TFrmAna::Zaman1Click() {
    execUsbWindow<TFrUsbZaman>();
}

// Every report item: a new report window on the item's kind.
void TFrmAna::GvenlikGrevlisi1Click() {
    // sender() is the clicked item during a signal and null in a direct call, which then gets kind
    // 0.
    const int kind = sender() ? sender()->property("tag").toInt() : 0;
    StandardErrorBox::run(this, [this, kind] { TFrmRaporMonitor::open(*this, ReportKind(kind)); });
}

// Every click: a new compliance window.
void TFrmAna::TurUyumOzeti1Click() {
    StandardErrorBox::run(this, [this] { TFrmTurUyum::open(*this); });
}

void TFrmAna::VardelonBilgisi1Click() {
    execUsbWindow<TFrUsbVardelonBilgi>();
}

// The search renames the program's serial port and, once the probe answered,
// stores that port in the configuration.
void TFrmAna::HaberlemePortu1Click() {
    StandardErrorBox::run(this, [this] {
        TFrVardelonBul window(this);
        window.setSerialPort(workspace_->serialPort());
        window.exec();
    });
}

// The panel's button opens the download window, which starts by itself.
void TFrmAna::BtKayitAktarClick() {
    if (UsbDeviceMissing(prompt_))
        return;
    // Goes off at once; showProbeStatus enables it again when a status reports unread records.
    BtKayitAktar->setEnabled(false);
    StandardErrorBox::run(this, [this] {
        TFrUsbAktar window(*HidCtl, this);
        // Must be asked for before exec(), which returns only when the window has closed.
        window.startByItself();
        window.exec();
    });
    TmrKayitOku->restart(UsbStatusPoll::FirstDelay);
}

// The operation-log viewer is modal and made anew for every use.
void TFrmAna::lemListesi1Click() {
    StandardErrorBox::run(this, [this] {
        TFrLogEkran viewer(this);
        viewer.exec();
    });
}

void TFrmAna::Tanmlar1Click() {
    StandardErrorBox::run(this, [this] {
        // Made at the first use and kept for the later ones, unlike the probe windows.
        if (!FrSec)
            FrSec = new TFrSec(this);
        if (FrSec->exec() != QDialog::Accepted)
            return;
        // The three callbacks let the confirmation work without knowing this window: whether
        // children are open, how to close them, and how to reopen the databases.
        SettingsConfirmation confirmation(
            prompt_, [this] { return !MdiArea->subWindowList().isEmpty(); },
            [this] { closeChildWindows(); }, [] { FrZData->OpenDatabases(); });
        confirmation.confirm(FrSec->values());
        // Takes over the port name that AppConfig holds after confirming; it also closes the port,
        // even when the name is the same.
        renamePort();
    });
}

void TFrmAna::TOMTanmlama1Click() {
    QObject* item = sender();
    StandardErrorBox::run(this, [this, item] {
        // The window needs the USB link, so a factory makes it; the windows without such an
        // argument are opened without one.
        openChildWindow<TFrUsbTomTanit>(item, [this] { return new TFrUsbTomTanit(*HidCtl); });
    });
}

void TFrmAna::TurTanmlama1Click() {
    QObject* item = sender();
    StandardErrorBox::run(this, [this, item] { openChildWindow<TFrTurTanim>(item); });
}

// The probes window talks to the USB probe while one is attached, otherwise to
// the serial probe on the program's port; either way it is the one window of
// its kind.
void TFrmAna::VardelonTanmlama1Click() {
    QObject* item = sender();
    StandardErrorBox::run(this, [this, item] {
        // The return type is written out because the branches return different pointer types,
        // which lambda deduction would reject. Both windows are asked for as TFrVarTanit.
        openChildWindow<TFrVarTanit>(item, [this]() -> TFrVarTanit* {
            if (UsbConnected)
                return new TFrUsbVarTanit(*HidCtl);
            return new TFrVarTanit;
        });
    });
}

void TFrmAna::ofr1Click() {
    QObject* item = sender();
    StandardErrorBox::run(this, [this, item] { openChildWindow<TFrSofor>(item); });
}

void TFrmAna::Gzergah1Click() {
    QObject* item = sender();
    StandardErrorBox::run(this, [this, item] { openChildWindow<TFrGuzergah>(item); });
}

// The vehicle records window is modal and made anew for every opening.
void TFrmAna::Aralar1Click() {
    StandardErrorBox::run(this, [this] {
        TFrAracKayit window(workspace_, this);
        window.exec();
    });
}

// The splash of the start-up when it is still there, else a new one that lives
// as long as this window.
void TFrmAna::Hakknda1Click() {
    workspace_->singleWindow<TFrSplash>([this] { return new TFrSplash(this); })->showForAbout();
}

void TFrmAna::DosyayAktar1Click() {
    Save1->selectFile(DatabaseFileCopy::proposedName(AppConfig.VeriTabani, MainDbName));
    // Cancelling, or leaving no file selected, ends the command without a message.
    if (Save1->exec() != QDialog::Accepted || Save1->selectedFiles().isEmpty())
        return;
    copyDatabaseTo(Save1->selectedFiles().constFirst());
}

void TFrmAna::copyDatabaseTo(const QString& target) {
    StandardErrorBox::run(this, [&] {
        MainDatabaseCopy copy(*FrZData);
        // A failed copy reports by return value; throwing its text inside run() sends it to the
        // same error box as other failures.
        if (!copy.copyTo(target))
            throw AppError(copy.errorText());
    });
}

// ---- child windows ------------------------------------------------------------------

void TFrmAna::addChildWindow(QWidget* window, QObject* sender) {
    // The workspace is set before the window enters the MDI area, since an activation leads to
    // FormActivate, which works with the shared values.
    if (auto* dataWindow = qobject_cast<DataChildWindow*>(window))
        dataWindow->setWorkspace(workspace_);
    QMdiSubWindow* subWindow = MdiArea->addSubWindow(window);
    // Closing the frame destroys it together with the window inside.
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    // For a menu item as sender this is the number addMenuAction stored. Without a sender the
    // image is -1.
    const int image = sender ? sender->property("imageIndex").toInt() : -1;
    const QIcon icon = TreeImages::icon(image);
    window->setWindowIcon(icon);
    subWindow->setWindowIcon(icon);
    window->setProperty("tag", image);
}

void TFrmAna::showChildWindow(QWidget* window) {
    QWidget* frame = window->parentWidget();
    // A window in the MDI area has its frame as parent; for another parent, or none, the method
    // does nothing.
    auto* subWindow = qobject_cast<QMdiSubWindow*>(frame);
    if (!subWindow)
        return;
    // Only a minimised frame is restored, so a maximised one keeps its size.
    if (subWindow->isMinimized())
        subWindow->showNormal();
    subWindow->show();
    // The inner widget has its own hidden state, which showing the frame does not undo.
    window->show();
    MdiArea->setActiveSubWindow(subWindow);
    subWindow->raise();
}

void TFrmAna::childWindowActivated(QMdiSubWindow* subWindow) {
    // QMdiArea reports a null window when none is active any more; the shared values then stay as
    // they are.
    if (!subWindow || !subWindow->widget())
        return;
    // Data windows point the shared values at themselves when they become active.
    if (auto* dataWindow = qobject_cast<DataChildWindow*>(subWindow->widget()))
        dataWindow->FormActivate();
    // A preview points them at its report.
    else if (auto* preview = qobject_cast<TFrmPrev*>(subWindow->widget()))
        preview->FormActivate();
    // A report window leaves nothing of another window active.
    else if (auto* reportWindow = qobject_cast<TFrmRaporMonitor*>(subWindow->widget()))
        reportWindow->FormActivate();
    else if (auto* compliance = qobject_cast<TFrmTurUyum*>(subWindow->widget()))
        compliance->FormActivate();
    // Runs directly, so the toolbars fit the new window without waiting for the idle update that
    // changes in the workspace may have queued.
    ActionList1Update();
}
