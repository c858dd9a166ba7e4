#include "boardwindow/BoardView.h"

#include "board/VirtualBoard.h"
#include "boardwindow/LampRow.h"
#include "draw/Fonts.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <algorithm>

namespace boardwindow {

namespace {

// Between a caption and what it names, and between the input buttons: closer than the
// style's spacing between the parts of the window.
constexpr int CloseGap = 2;

// The status line: "Karte 0: verbunden", "Karte 0: nicht verbunden".
QString statusText(std::int32_t cardAddress, bool open)
{
    return (open ? BoardView::tr("Karte %1: verbunden")
                 : BoardView::tr("Karte %1: nicht verbunden"))
        .arg(cardAddress);
}

// What a control does, as its button's tip says it.
QString controlText(game::Control control)
{
    switch (control) {
    case game::Control::LeftUp:
        return BoardView::tr("linker Schläger nach oben");
    case game::Control::LeftDown:
        return BoardView::tr("linker Schläger nach unten");
    case game::Control::Serve:
        return BoardView::tr("Aufschlag");
    case game::Control::RightUp:
        return BoardView::tr("rechter Schläger nach oben");
    case game::Control::RightDown:
        return BoardView::tr("rechter Schläger nach unten");
    }
    return {};
}

// The keys of a control as said in a sentence: "W", "G oder H".
QString keysSaid(game::Control control)
{
    return InputKeys::keyNames(control).join(BoardView::tr(" oder "));
}

// A caption with what it names right under it.
QVBoxLayout *captioned(const QString &caption, QWidget *parent)
{
    auto *section = new QVBoxLayout;
    section->setSpacing(CloseGap);
    section->addWidget(new QLabel(caption, parent));
    return section;
}

// The side of a square that holds the largest of the buttons' captions as the style frames a
// button's text. The style's own size for a text button is wider than high, and a row of
// five of those would be far wider than the lamps.
int squareSide(const std::array<QPushButton *, 5> &buttons)
{
    int side = 0;
    for (const QPushButton *button : buttons) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        const QSize framed =
            button->style()->sizeFromContents(QStyle::CT_PushButton, &option, text, button);
        side = std::max({side, framed.height(), text.width() + framed.height() - text.height()});
    }
    return side;
}

} // namespace

BoardView::BoardView(board::VirtualBoard &board, QWidget *parent) : QWidget(parent), board_(board)
{
    setObjectName(QStringLiteral("BoardView"));
    // The title of the window it is shown in.
    setWindowTitle(tr("Virtuelle Karte"));
    setFont(draw::classicFont());
    buildControls();

    connect(&board_, &board::VirtualBoard::openChanged, this, &BoardView::showOpen);
    connect(&board_, &board::VirtualBoard::outputsChanged, lamps_, &LampRow::setOutputs);
    connect(&board_, &board::VirtualBoard::heldInputsChanged, this, &BoardView::showHeldInputs);
    connect(&keys_, &InputKeys::heldInputsChanged, this, &BoardView::holdInputs);
    keys_.serve(*this);
    // Seen before any widget gets them; they end with the view, and their filter with them.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(&keys_);

    showOpen(board_.isOpen());
    showHeldInputs(board_.heldInputs());
    // Polished and sized before it shows: it is placed by its size, and a window manager
    // that frames it while it still changes may leave it where it stood unframed.
    ensurePolished();
    layout()->activate();
}

BoardView::~BoardView() = default;

void BoardView::buildControls()
{
    auto *column = new QVBoxLayout(this);
    // The window is as large as its parts need in the font and scale they come in, no larger.
    column->setSizeConstraint(QLayout::SetFixedSize);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    column->addWidget(status_);

    lamps_ = new LampRow(this);
    lamps_->setObjectName(QStringLiteral("lamps"));
    lamps_->setAccessibleName(tr("Ausgänge"));
    lamps_->setOutputs(board_.outputs());
    QVBoxLayout *outputs = captioned(tr("Ausgänge"), this);
    outputs->addWidget(lamps_, 0, Qt::AlignLeft);
    column->addLayout(outputs);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(CloseGap);
    for (int n = 1; n <= 5; ++n) {
        const game::Control control = game::InputControls[static_cast<std::size_t>(n - 1)];
        const QStringList keys = InputKeys::keyNames(control);
        auto *button = new QPushButton(
            QString::number(n) + QLatin1Char('\n') + keys.join(QStringLiteral(" / ")), this);
        button->setObjectName(QStringLiteral("input%1").arg(n));
        // Nothing here takes the keyboard: Space and Enter stay with the main window.
        button->setFocusPolicy(Qt::NoFocus);
        // Read out by the input's name, as the lamps are, not by the caption's two lines.
        // "Taste G oder H": either key of the two is the input.
        button->setAccessibleName(
            tr("Eingang %1 (Taste %2)").arg(QString::number(n), keysSaid(control)));
        button->setToolTip(tr("Eingang %1 (Taste %2): %3")
                               .arg(QString::number(n), keysSaid(control), controlText(control)));
        connect(button, &QPushButton::pressed, this, [this, n] { setButtonHeld(n, true); });
        connect(button, &QPushButton::released, this, [this, n] { setButtonHeld(n, false); });
        inputButtons_[static_cast<std::size_t>(n - 1)] = button;
        buttonRow->addWidget(button);
    }
    buttonRow->addStretch();
    QVBoxLayout *inputs = captioned(tr("Eingänge"), this);
    inputs->addLayout(buttonRow);
    column->addLayout(inputs);

    using game::Control;
    // Like a real board, this one answers only while it is open.
    auto *hint = new QLabel(tr("Ausgänge und Eingänge reagieren nur, solange die Karte "
                               "verbunden ist („Verbindung herstellen“).\nPong: %1 und %2 "
                               "bewegen den linken Schläger, %3 und %4 den rechten; Aufschlag "
                               "mit %5.")
                                .arg(keysSaid(Control::LeftUp), keysSaid(Control::LeftDown),
                                     keysSaid(Control::RightUp), keysSaid(Control::RightDown),
                                     keysSaid(Control::Serve)),
                            this);
    hint->setObjectName(QStringLiteral("hint"));
    hint->setWordWrap(true);
    // As wide as the rest of the window, and as high as its lines then take.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    hint->setSizePolicy(policy);
    column->addWidget(hint);
    fitToFont();
}

void BoardView::fitToFont()
{
    // Wide enough for either text, so that the window keeps its size when the card opens.
    const QFontMetrics metrics = status_->fontMetrics();
    status_->setMinimumWidth(
        std::max(metrics.horizontalAdvance(statusText(board_.cardAddress(), true)),
                 metrics.horizontalAdvance(statusText(board_.cardAddress(), false))));
    const int side = squareSide(inputButtons_);
    for (QPushButton *button : inputButtons_)
        button->setFixedSize(side, side);
    // The margins a window has, in whatever window it is shown: the style gives a content
    // inside a window narrower ones.
    QStyleOption asWindow;
    asWindow.initFrom(this);
    asWindow.state |= QStyle::State_Window;
    layout()->setContentsMargins(
        style()->pixelMetric(QStyle::PM_LayoutLeftMargin, &asWindow, this),
        style()->pixelMetric(QStyle::PM_LayoutTopMargin, &asWindow, this),
        style()->pixelMetric(QStyle::PM_LayoutRightMargin, &asWindow, this),
        style()->pixelMetric(QStyle::PM_LayoutBottomMargin, &asWindow, this));
    // Sized now, hidden or not: the window is placed beside the main window by its size.
    layout()->invalidate();
    layout()->activate();
}

void BoardView::changeEvent(QEvent *event)
{
    // The constructor sets the font before there are parts to fit.
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && status_)
        fitToFont();
    QWidget::changeEvent(event);
}

void BoardView::showOpen(bool open)
{
    status_->setText(statusText(board_.cardAddress(), open));
}

void BoardView::setButtonHeld(int n, bool held)
{
    const std::int32_t bit = 1 << (n - 1);
    buttonInputs_ = held ? buttonInputs_ | bit : buttonInputs_ & ~bit;
    holdInputs();
}

void BoardView::holdInputs()
{
    board_.setHeldInputs(buttonInputs_ | keys_.heldInputs());
    // A button let go by the mouse still shows down while its key holds it.
    showHeldInputs(board_.heldInputs());
}

void BoardView::showHeldInputs(std::int32_t bits)
{
    for (int n = 1; n <= 5; ++n) {
        QPushButton *button = inputButtons_[static_cast<std::size_t>(n - 1)];
        const bool held = (bits >> (n - 1) & 1) != 0;
        if (button->isDown() != held)
            button->setDown(held);
    }
}

} // namespace boardwindow
