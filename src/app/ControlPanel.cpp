#include "app/ControlPanel.h"

#include "app/DriverMessages.h"
#include "app/Identity.h"
#include "app/Logging.h"
#include "app/PanelButton.h"
#include "common/Numbers.h"
#include "draw/Fonts.h"
#include "widgets/SurfaceWidget.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <algorithm>

namespace app {

namespace {

// A number written the way a classic BASIC Str$ writes it, with a blank where a minus sign
// would stand.
QString numberWithSignPlace(std::int32_t n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

// The game field as a screen reader tells it: the score, and the banner once a game is won.
QString fieldDescription(const game::Game &game)
{
    const game::GameState &s = game.state();
    const QString score =
        ControlPanel::tr("Spielstand: links %1, rechts %2").arg(s.ScoreLeft).arg(s.ScoreRight);
    if (const std::optional<game::Side> winner = game.winner())
        return game::Game::winnerText(*winner) + QLatin1Char(' ') + score;
    return score;
}

// The light run's progress, as the bar's value.
void showProgress(widgets::SurfaceWidget &bar, const lights::LightRun &run)
{
    bar.accessibleDrawing().setPercent(static_cast<int>(run.progress() * 100));
}

} // namespace

QString cardNotFoundText(std::int32_t cardAddress)
{
    return QStringLiteral("Card ") + numberWithSignPlace(cardAddress) +
           QStringLiteral(" not found");
}

ControlPanel::ControlPanel(board::Board &board, common::Random &random,
                           std::optional<std::uint64_t> seed, QWidget *parent)
    : QWidget(parent), board_(board), random_(random), seed_(seed),
      Picture1(new widgets::SurfaceWidget(185, 33, this)),
      Picture2(new widgets::SurfaceWidget(475, 475, this)), lights_(board),
      lightRun_(lights_, board, Picture1->canvas(), Timer1, random),
      game_(board, Picture2->canvas(), Timer3, random,
            [this](game::Side side, const QString &text) {
                (side == game::Side::Left ? Label2 : Label3)->setText(text);
            })
{
    setObjectName(QStringLiteral("Form1"));
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer3.setObjectName(QStringLiteral("Timer3"));
    setWindowTitle(QString::fromUtf8(identity::Title));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(draw::classicFont());
    setAutoFillBackground(true);

    buildControls();
    wireEvents();
    Form_Load();
}

ControlPanel::~ControlPanel() = default;

void ControlPanel::buildControls()
{
    // Frames first: they are drawn beneath every other control.
    const auto frame = [this](const char *name, int x, int y, int w, int h) {
        auto *shape = new QFrame(this);
        shape->setObjectName(QLatin1String(name));
        shape->setFrameStyle(QFrame::Box | QFrame::Plain);
        shape->setLineWidth(1);
        shape->setGeometry(x, y, w, h);
        shape->setFocusPolicy(Qt::NoFocus);
    };
    frame("Shape1", 0, 0, 177, 73);
    frame("Shape2", 0, 152, 201, 81);
    frame("Shape3", 0, 232, 201, 97);

    const auto button = [this](const char *name, const QString &caption, int x, int y, int w,
                               int h) {
        auto *b = new PanelButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, y, w, h);
        b->setAutoDefault(false);
        return b;
    };
    const auto label = [this](const char *name, const QString &caption, int x, int y, int w, int h,
                              Qt::Alignment horizontal) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(x, y, w, h);
        l->setAlignment(horizontal | Qt::AlignTop);
        l->setAutoFillBackground(true);
        l->setTextFormat(Qt::PlainText);
        return l;
    };

    // In tab order.
    Command1 = button("Command1", tr("Verbindung herstellen"), 8, 8, 81, 41);
    Label1 = label("Label1", tr("Status: Nicht verbunden"), 24, 56, 129, 17, Qt::AlignLeft);
    Command2 = button("Command2", tr("Lichter 1,3,5,7"), 0, 112, 89, 33);
    static constexpr struct
    {
        int x, y, h;
    } boxes[8] = {{8, 240, 17},   {8, 264, 13},   {8, 288, 13},   {8, 312, 13},
                  {104, 240, 17}, {104, 264, 17}, {104, 288, 17}, {104, 312, 13}};
    for (int i = 0; i < 8; ++i) {
        auto *box = new QCheckBox(tr("Licht %1 an/aus").arg(i + 1), this);
        box->setObjectName(QStringLiteral("Check%1").arg(i + 2));
        box->setGeometry(boxes[i].x, boxes[i].y, 89, boxes[i].h);
        lightBoxes_[static_cast<std::size_t>(i)] = box;
    }
    Command3 = button("Command3", tr(" E N D E"), 8, 336, 65, 25);
    DigiAN = button("DigiAN", tr("Digital an"), 0, 80, 89, 25);
    DigiAus = button("DigiAus", tr("Digital aus"), 88, 80, 89, 25);
    Command4 = button("Command4", tr("Lichter 2,4,6,8"), 88, 112, 89, 33);
    Command5 = button("Command5", tr("Verbindung trennen"), 88, 8, 81, 41);
    Check1 = button("Check1", tr("Daten Senden"), 8, 160, 89, 33);
    Check1->setCheckable(true);

    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->move(8, 192);
    Picture1->raise();
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->move(216, 8);
    for (auto *surface : {Picture1, Picture2})
        surface->setFocusPolicy(Qt::TabFocus);

    Command6 = button("Command6", tr("Pong starten >>"), 88, 336, 113, 25);
    Command6->setFont(draw::classicFont(8.25, true));
    Label2 = label("Label2", QStringLiteral("0"), 176, 8, 33, 33, Qt::AlignHCenter);
    Label2->setFont(draw::classicFont(18));
    Label3 = label("Label3", QStringLiteral("0"), 688, 8, 33, 33, Qt::AlignHCenter);
    Label3->setFont(draw::classicFont(18));
    // The game field lies above the score label where the two overlap.
    Picture2->raise();

    // Captions a screen reader would misread: spelt letter by letter, a decimal number, an
    // arrow; the boxes' state is told anyway.
    Command3->setAccessibleName(tr("Ende"));
    Command6->setAccessibleName(tr("Pong starten"));
    Command2->setAccessibleName(tr("Lichter 1, 3, 5 und 7"));
    Command4->setAccessibleName(tr("Lichter 2, 4, 6 und 8"));
    for (int i = 0; i < 8; ++i)
        lightBoxes_[static_cast<std::size_t>(i)]->setAccessibleName(tr("Licht %1").arg(i + 1));
    // For screen readers, which cannot read the drawings or tell whose score a number is.
    Picture1->setAccessibleName(tr("Fortschritt von „Daten Senden“"));
    Picture1->accessibleDrawing().setRole(QAccessible::ProgressBar);
    Picture1->accessibleDrawing().setPercent(0);
    Picture2->setAccessibleName(tr("Spielfeld"));
    Label2->setAccessibleDescription(tr("Punkte des linken Spielers"));
    Label3->setAccessibleDescription(tr("Punkte des rechten Spielers"));

    QWidget *const order[] = {Command1,       Command2,       lightBoxes_[0], lightBoxes_[1],
                              lightBoxes_[2], lightBoxes_[3], lightBoxes_[4], lightBoxes_[5],
                              lightBoxes_[6], lightBoxes_[7], Command3,       DigiAN,
                              DigiAus,        Command4,       Command5,       Check1,
                              Picture1,       Picture2,       Command6};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Where the user starts; the window that frames this keeps it.
    Command1->setFocus();
}

void ControlPanel::wireEvents()
{
    // Every handler behind the guard: a fault inside one stops the panel there.
    connect(Command1, &QPushButton::clicked, this, guarded(&ControlPanel::Command1_Click));
    connect(Command5, &QPushButton::clicked, this, guarded(&ControlPanel::Command5_Click));
    connect(Command3, &QPushButton::clicked, this, guarded(&ControlPanel::Command3_Click));
    connect(Check1, &QPushButton::clicked, this, guarded(&ControlPanel::Check1_Click));
    // toggled, not clicked: a box set by the program to a new value runs its handler before
    // the setter returns, exactly as a user's click does; the same value runs nothing.
    void (ControlPanel::*const lightHandlers[8])() = {
        &ControlPanel::Check2_Click, &ControlPanel::Check3_Click, &ControlPanel::Check4_Click,
        &ControlPanel::Check5_Click, &ControlPanel::Check6_Click, &ControlPanel::Check7_Click,
        &ControlPanel::Check8_Click, &ControlPanel::Check9_Click};
    for (std::size_t i = 0; i < 8; ++i)
        connect(lightBoxes_[i], &QCheckBox::toggled, this, guarded(lightHandlers[i]));
    connect(DigiAN, &QPushButton::clicked, this, guarded([this] { DigiAN_Click(1); }));
    connect(DigiAus, &QPushButton::clicked, this, guarded([this] { DigiAUS_Click(2); }));
    connect(Command2, &QPushButton::clicked, this, guarded([this] { Command2_Click(0); }));
    connect(Command4, &QPushButton::clicked, this, guarded(&ControlPanel::Command4_Click));
    connect(Command6, &QPushButton::clicked, this, guarded(&ControlPanel::Command6_Click));
    connect(&Timer1, &platform::PreciseTimer::timeout, this, guarded(&ControlPanel::Timer1_Timer));
    connect(&Timer3, &platform::PreciseTimer::timeout, this, guarded(&ControlPanel::Timer3_Timer));
}

void ControlPanel::setCardAddress(std::int32_t cardAddress)
{
    cardAddress_ = cardAddress;
    const QString title = QString::fromUtf8(identity::Title);
    setWindowTitle(cardAddress == board::DefaultCardAddress
                       ? title
                       : tr("%1 – Karte %2").arg(title).arg(cardAddress));
}

// Start-up, before the window is first shown. No driver call here: the window opens
// whether or not a board or its driver is present.
void ControlPanel::Form_Load()
{
    random_.seed(seed_.value_or(common::StdRandom::clockSeed()));
    game_.setFieldSize(common::toInt16(Picture2->canvas().scaleWidth()));
    Picture2->canvas().setBackColour(draw::Black);
    game::placeStars(game_.stars(), game_.FieldSize(), random_);
    describeField();
}

void ControlPanel::Command1_Click()
{
    board_.ClearAllDigital();
    const std::int32_t result = board_.OpenDevice(cardAddress_);
    if (result == -1)
        Label1->setText(cardNotFoundText(cardAddress_));
    else if (result >= board::FirstCardAddress && result <= board::LastCardAddress)
        Label1->setText(tr("Status: Verbunden"));
    // Any other answer is neither success nor "no board": the label keeps its text.
}

void ControlPanel::Command5_Click()
{
    board_.ClearAllDigital();
    board_.CloseDevice();
    Label1->setText(tr("Status: Nicht verbunden"));
}

void ControlPanel::Command3_Click()
{
    board_.ClearAllDigital();
    board_.CloseDevice();
    emit endRequested();
}

void ControlPanel::Check1_Click()
{
    lightRun_.toggle();
    showProgress(*Picture1, lightRun_);
}

void ControlPanel::Check2_Click()
{
    lights_.lightClicked(1);
}
void ControlPanel::Check3_Click()
{
    lights_.lightClicked(2);
}
void ControlPanel::Check4_Click()
{
    lights_.lightClicked(3);
}
void ControlPanel::Check5_Click()
{
    lights_.lightClicked(4);
}
void ControlPanel::Check6_Click()
{
    lights_.lightClicked(5);
}
void ControlPanel::Check7_Click()
{
    lights_.lightClicked(6);
}
void ControlPanel::Check8_Click()
{
    lights_.lightClicked(7);
}
void ControlPanel::Check9_Click()
{
    lights_.lightClicked(8);
}

void ControlPanel::setLightBoxes(const lights::BoxPattern &pattern)
{
    for (std::size_t i = 0; i < pattern.size() && !faulted_; ++i)
        lightBoxes_[i]->setChecked(pattern[i]);
}

void ControlPanel::DigiAN_Click(int /*Index*/)
{
    setLightBoxes(lights::AllOn);
}
void ControlPanel::DigiAUS_Click(int /*Index*/)
{
    setLightBoxes(lights::AllOff);
}
void ControlPanel::Command2_Click(int /*Index*/)
{
    setLightBoxes(lights::OddLights);
}
void ControlPanel::Command4_Click()
{
    setLightBoxes(lights::EvenLights);
}

void ControlPanel::Command6_Click()
{
    game_.start();
    describeField();
}

void ControlPanel::Timer1_Timer()
{
    lightRun_.tick();
    showProgress(*Picture1, lightRun_);
}
void ControlPanel::Timer3_Timer()
{
    game_.tick();
    describeField();
}

// The description follows from the score alone (the winner too), so the 10 ms tick compares
// two numbers instead of writing the text anew; each change is announced.
void ControlPanel::describeField()
{
    const game::GameState &s = game_.state();
    const std::pair score{s.ScoreLeft, s.ScoreRight};
    if (describedScore_ == score)
        return;
    describedScore_ = score;
    Picture2->setAccessibleDescription(fieldDescription(game_));
}

void ControlPanel::stop()
{
    Timer1.setEnabled(false);
    Timer3.setEnabled(false);
    Check1->setChecked(false);
}

void ControlPanel::stopOnFault(const QString &message)
{
    faulted_ = true;
    stop();
    emit faulted(message);
}

void ControlPanel::reportDriverFault(const QString &message)
{
    qCWarning(lcPanel).noquote() << message;
    // Shown, not executed: the event loop and both timers go on while it is open.
    // Its first paragraph as the headline, the rest below it, each path, folder and option
    // whole on a line.
    auto *box =
        new QMessageBox(QMessageBox::Warning, QString::fromUtf8(identity::Title),
                        QStringLiteral("<b>%1</b>").arg(messageHeadline(message).toHtmlEscaped()),
                        QMessageBox::Ok, this);
    box->setTextFormat(Qt::RichText);
    box->setInformativeText(messageDetailsAsRichText(message));
    if (auto *details = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        details->setTextFormat(Qt::RichText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    // The panel's face, not the platform's fallback (a serif one under Wine).
    box->setFont(draw::inClassicFace(box->font()));
    box->show();
}

} // namespace app
