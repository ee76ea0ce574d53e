// The main window: its settings, controls, lifecycle and menu wiring.
#include "winMain.h"

#include "KitPushButton.h"
#include "LayoutFont.h"
#include "MainMenuBar.h"
#include "SharedWindow.h"
#include "SudokuGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int ContentWidth = 630;
constexpr int ContentHeight = 530;

// The platform's standard user-interface font; a size of 0 keeps its default.
QFont SystemFont(int size, bool bold) { return LayoutFont(QString(), size, bold); }

// Room for a check box's caption beside its indicator.
qreal CaptionRoom(const QCheckBox& box)
{
    const QStyle* style = box.style();
    return box.width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box)
           - style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &box) - 2;
}

} // namespace

winMain::winMain()
{
    Layout();
    CreateControls();
    AddMenuHandlers();
}

winMain::~winMain() = default;

winMain* winMain::Shared()
{
    winMain* window = FindSharedWindow<winMain>();
    if (!window) {
        window = new winMain();
        window->show();
    }
    return window;
}

void winMain::Layout()
{
    setMenuBar(MainMenuBar::Shared());

    setWindowTitle(QStringLiteral("Brenlow Sudoku"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);

    // Sizes are those of the content area below the menu bar; the window
    // takes its own limits from the central widget's.
    mContent = new QWidget(this);
    mContent->setMinimumSize(500, 500);
    mContent->setMaximumSize(32000, 32000);
    setCentralWidget(mContent);
    mContent->installEventFilter(this);

    int barHeight = menuBar()->heightForWidth(ContentWidth);
    if (barHeight < 0)
        barHeight = menuBar()->sizeHint().height();
    resize(ContentWidth, ContentHeight + barHeight);

    CentreOnMainScreen();
}

void winMain::CentreOnMainScreen()
{
    // Before the first show the frame is not known yet; the first show
    // centres the window again, frame included.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect placed = frameGeometry();
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
}

void winMain::CreateControls()
{
    _CreateControls0();
}

void winMain::_CreateControls0()
{
    mSudokuCanvas = new BoardCanvas(*this, mContent);
    mSudokuCanvas->setObjectName(QStringLiteral("SudokuCanvas"));
    mSudokuCanvas->setGeometry(20, 20, 450, 450);

    mStatusLabel = new QLabel(mContent);
    mStatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    // Black in the dark appearance too: the label sits on the light window.
    QPalette palette = mStatusLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    mStatusLabel->setPalette(palette);
    mStatusLabel->setGeometry(20, 490, 590, 20);
    // Messages carry key texts: a text that looks like markup is shown as typed.
    mStatusLabel->setTextFormat(Qt::PlainText);
    mStatusLabel->setText(QStringLiteral("Ready"));
    mStatusLabel->setFont(SystemFont(12, true));
    mStatusLabel->setAutoFillBackground(true);
    mStatusLabel->setFocusPolicy(Qt::NoFocus);
    mStatusLabel->setTextInteractionFlags(Qt::NoTextInteraction);

    auto makeCheckbox = [this](const char* name, const QString& text, const QString& tip, int top,
                               int fontSize) {
        auto* box = new QCheckBox(text, mContent);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(490, top, 120, 20);
        box->setToolTip(tip);
        box->setFont(FontFittingWidth(SystemFont(fontSize, true), box->text(), CaptionRoom(*box)));
        // Keys stay with the board after a click on an option.
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    };
    mShowCandidatesCheckbox = makeCheckbox("ShowCandidatesCheckbox", QStringLiteral("Show Candidates"),
                                           QStringLiteral("Show possible numbers for each cell"), 150, 12);
    mHighlightErrorsCheckbox = makeCheckbox("HighlightErrorsCheckbox", QStringLiteral("Highlight Errors"),
                                            QStringLiteral("Highlight conflicting numbers"), 180, 0);

    auto makeButton = [this](const char* name, const QString& text, const QString& tip, int top) {
        auto* button = new KitPushButton(mContent);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(490, top, 90, 30);
        button->setText(text);
        button->setToolTip(tip);
        button->setFont(SystemFont(12, true));
        return button;
    };
    mNewGameButton = makeButton("NewGameButton", QStringLiteral("New Game"),
                                QStringLiteral("Generate a new Sudoku puzzle"), 20);
    mSolveButton = makeButton("SolveButton", QStringLiteral("Solve"), QStringLiteral("Solve the current puzzle"), 60);
    mClearButton = makeButton("ClearButton", QStringLiteral("Clear"), QStringLiteral("Clear the current puzzle"), 100);

    connect(mShowCandidatesCheckbox, &QCheckBox::toggled, this, &winMain::ShowCandidatesCheckbox_ValueChanged);
    connect(mHighlightErrorsCheckbox, &QCheckBox::toggled, this, &winMain::HighlightErrorsCheckbox_ValueChanged);
    connect(mNewGameButton, &KitPushButton::pressed, this, &winMain::NewGameButton_Pressed);
    connect(mSolveButton, &KitPushButton::pressed, this, &winMain::SolveButton_Pressed);
    connect(mClearButton, &KitPushButton::pressed, this, &winMain::ClearButton_Pressed);
}

void winMain::SetStatus(const QString& text)
{
    mStatusLabel->setText(text);
}

void winMain::InitializeGame()
{
    mSudokuGrid = std::make_unique<SudokuGrid>();
    mSelectedRow = -1;
    mSelectedCol = -1;
    mShowCandidatesCheckbox->setChecked(true);
    mHighlightErrorsCheckbox->setChecked(true);
}

void winMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        CentreOnMainScreen();
        // The board is the first control of the window, so a window opens
        // with the keyboard on it: a key before any click reaches the board's
        // handler. The focus arrives when the window becomes active.
        mSudokuCanvas->setFocus(Qt::OtherFocusReason);
        Event_Opening();
    }
}

void winMain::Event_Opening()
{
    InitializeGame();
    mSudokuCanvas->RequestRepaint();
    SetStatus(QStringLiteral("Ready - Click New Game to start"));
    GenerateNewPuzzle();
}

void winMain::GenerateNewPuzzle()
{
    SetStatus(QStringLiteral("Generating new puzzle..."));
    if (!mSudokuGrid)
        mSudokuGrid = std::make_unique<SudokuGrid>();
    mSudokuGrid->GenerateNewPuzzle();
    mSudokuCanvas->RequestRepaint();
    SetStatus(QStringLiteral("New puzzle generated - Good luck!"));
}

bool winMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mContent && event->type() == QEvent::Resize)
        Event_Resized();
    return QMainWindow::eventFilter(watched, event);
}

void winMain::Event_Resized()
{
    if (!mSudokuCanvas)
        return;
    ArrangeForContentSize(mContent->width(), mContent->height());
}

void winMain::ArrangeForContentSize(std::int64_t width, std::int64_t height)
{
    if (!mSudokuCanvas)
        return;

    // Anchors: the right-hand column keeps its distance to the right edge, the
    // status line to the left, right and bottom edges.
    const int column = static_cast<int>(width - 140);
    for (QWidget* control : {static_cast<QWidget*>(mShowCandidatesCheckbox),
                             static_cast<QWidget*>(mHighlightErrorsCheckbox),
                             static_cast<QWidget*>(mNewGameButton), static_cast<QWidget*>(mSolveButton),
                             static_cast<QWidget*>(mClearButton)})
        control->move(column, control->y());
    mStatusLabel->setGeometry(20, static_cast<int>(height - 40), static_cast<int>(width - 40),
                              mStatusLabel->height());

    // The board stays square and fits between the left edge, the right-hand
    // column and the status line.
    const double a = static_cast<double>(width - 40 - 120);
    const double b = static_cast<double>(height - 80);
    const auto m = static_cast<std::int64_t>(std::min(a, b));
    const auto side = static_cast<std::int64_t>(std::max(300.0, static_cast<double>(m)));
    mSudokuCanvas->resize(static_cast<int>(side), mSudokuCanvas->height());
    mSudokuCanvas->resize(mSudokuCanvas->width(), static_cast<int>(side));
    mSudokuCanvas->RequestRepaint();
}

void winMain::closeEvent(QCloseEvent* event)
{
    event->accept();
    Event_Closing();
}

void winMain::Event_Closing()
{
    QCoreApplication::exit(0);
}

QAction* winMain::MenuEntry(const char* name) const
{
    auto* bar = qobject_cast<QMenuBar*>(menuWidget());
    if (!bar)
        return nullptr;
    return bar->findChild<QAction*>(QLatin1String(name));
}

void winMain::AddMenuHandlers()
{
    const std::pair<const char*, bool (winMain::*)()> table[] = {
        {"FileExportPDF", &winMain::_FileExportPDF_Action},
        {"FileNew", &winMain::_FileNew_Action},
        {"FileOpen", &winMain::_FileOpen_Action},
        {"FilePrint", &winMain::_FilePrint_Action},
        {"FileQuit", &winMain::_FileQuit_Action},
        {"FileSave", &winMain::_FileSave_Action},
        {"GameCheckConsistency", &winMain::_GameCheckConsistency_Action},
        {"GameClear", &winMain::_GameClear_Action},
        {"GameGenerate", &winMain::_GameGenerate_Action},
        {"GameRestart", &winMain::_GameRestart_Action},
        {"GameSolve", &winMain::_GameSolve_Action},
        {"HelpAbout", &winMain::_HelpAbout_Action},
        {"HelpLicenseAgreement", &winMain::_HelpLicenseAgreement_Action},
        {"OptionsHighlightErrors", &winMain::_OptionsHighlightErrors_Action},
        {"OptionsShowCandidates", &winMain::_OptionsShowCandidates_Action},
    };
    for (const auto& [name, handler] : table)
        mMenuHandlers.insert(QLatin1String(name), [this, handler] { return (this->*handler)(); });

    // Every entry of the bar reports to one dispatcher, which runs the handler
    // registered under the entry's name; an entry without one runs nothing.
    if (auto* bar = qobject_cast<QMenuBar*>(menuWidget()))
        for (QAction* entry : bar->findChildren<QAction*>())
            connect(entry, &QAction::triggered, this, &winMain::RunMenuHandler);
}

void winMain::RunMenuHandler()
{
    const QObject* entry = sender();
    if (!entry)
        return;
    const auto handler = mMenuHandlers.constFind(entry->objectName());
    if (handler != mMenuHandlers.constEnd())
        (*handler)();
}
