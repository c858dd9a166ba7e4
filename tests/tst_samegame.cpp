// The same game on every system: seeded games, both players driven by a seeded script, played
// to their banners, with a digest of the whole game state after every tick compared with the
// digests recorded on x86-64 Linux (samegame/<seed>.txt, built into the test). A system whose
// arithmetic rounds otherwise (a fused multiply-add, extended precision) plays another game,
// and the first tick where it does is named.
//
// To record the digests anew (after a deliberate change of the game's rules), on x86-64 Linux,
// from the top of the checkout (CTest runs the test in build/tests, so the folder is given
// whole), then build again, as the test holds the digests it compares with:
//   K8055_RECORD_DIGESTS=$PWD/tests/samegame ctest --test-dir build -R tst_samegame
//
// What keeps the games the same is the build's -ffp-contract=off: multiplyAndAddRoundApart
// fails wherever the compiler fuses a multiplication and an addition (on ARM, where it would
// without the flag).

#include "autoplayers/AutoPlayers.h"
#include "draw/Canvas.h"
#include "game/Game.h"
#include "support/FakeTimer.h"
#include "support/PlayToTheBanner.h"
#include "support/RecordingBoard.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <bit>
#include <cstdint>
#include <vector>

namespace {

constexpr int FieldSize = 471;

// FNV-1a over 64 bits, fed value by value in a fixed byte order, so the digest is the same on
// every system whatever its own byte order and struct layout.
class Digest
{
public:
    explicit Digest(std::uint64_t start) : value_(start) {}
    void add(std::uint32_t word)
    {
        for (int shift = 0; shift < 32; shift += 8) {
            value_ ^= (word >> shift) & 0xffu;
            value_ *= 0x100000001b3u;
        }
    }
    void add(std::int32_t value) { add(static_cast<std::uint32_t>(value)); }
    void add(float value) { add(std::bit_cast<std::uint32_t>(value)); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_;
};

// The digest of everything the game keeps after a tick, chained to the one before: every field
// of the state, each star, whether the game still runs.
std::uint64_t stateDigest(std::uint64_t previous, const game::Game &game, bool running)
{
    Digest d(previous ^ 0xcbf29ce484222325u);
    const game::GameState &s = game.state();
    for (const std::int32_t v :
         {s.PaddleLeftY, s.PaddleRightY, s.PaddleWidth, s.PaddleHeight, s.BallWidth, s.BallHeight,
          s.ScoreLeft, s.ScoreRight, s.InputBits, s.AwaitServe})
        d.add(v);
    for (const float v : {s.BallX, s.BallY, s.BallDX, s.BallDY, s.BallSpeed})
        d.add(v);
    for (const game::Star &star : game.stars()) {
        d.add(star.X);
        d.add(star.Y);
        d.add(star.Speed);
    }
    d.add(std::int32_t{running});
    return d.value();
}

QString describe(const game::GameState &s)
{
    return QStringLiteral("score %1:%2, paddles %3 and %4, ball at (%5, %6) heading (%7, %8) "
                          "at speed %9")
        .arg(s.ScoreLeft)
        .arg(s.ScoreRight)
        .arg(s.PaddleLeftY)
        .arg(s.PaddleRightY)
        .arg(double(s.BallX), 0, 'g', 9)
        .arg(double(s.BallY), 0, 'g', 9)
        .arg(double(s.BallDX), 0, 'g', 9)
        .arg(double(s.BallDY), 0, 'g', 9)
        .arg(double(s.BallSpeed), 0, 'g', 9);
}

// The recorded digests of a seed's game, one a line: the low 32 bits of each tick's digest in
// hexadecimal (the chain keeps all 64, so a game that parts once stays apart).
std::vector<std::uint64_t> recorded(std::uint64_t seed)
{
    QFile file(QStringLiteral(":/samegame/%1.txt").arg(seed));
    std::vector<std::uint64_t> digests;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return digests;
    while (!file.atEnd())
        digests.push_back(file.readLine().trimmed().toUInt(nullptr, 16));
    return digests;
}

// a * a + c, computed from values the compiler cannot know, so that it compiles the
// arithmetic rather than its result.
template <typename T> T multiplyAdd(T a, T c)
{
    volatile T unknownA = a, unknownC = c;
    const T x = unknownA, y = unknownC;
    return x * x + y;
}

} // namespace

class SameGameTest : public QObject
{
    Q_OBJECT

private slots:
    void multiplyAndAddRoundApart();
    void everyTickAsOnX86_data();
    void everyTickAsOnX86();
};

// a = 1 + e and c = -(1 + 2e): a * a is 1 + 2e + e², whose last term the type cannot hold.
// Rounded after the multiplication, as on x86-64, the sum is exactly 0; fused into one
// operation with a single rounding, it is e².
void SameGameTest::multiplyAndAddRoundApart()
{
    // Exactly: QCOMPARE would take anything near 0 for 0.
    const double inDouble = multiplyAdd(1.0 + 0x1p-30, -(1.0 + 0x1p-29));
    QVERIFY2(inDouble == 0.0, qPrintable(QString::number(inDouble, 'g', 17)));
    const float inFloat = multiplyAdd(1.0f + 0x1p-13f, -(1.0f + 0x1p-12f));
    QVERIFY2(inFloat == 0.0f, qPrintable(QString::number(double(inFloat), 'g', 9)));
}

void SameGameTest::everyTickAsOnX86_data()
{
    QTest::addColumn<quint64>("seed");
    // Each plays one whole game of a few thousand ticks; the first player skill 0.3 to 0.95.
    for (const quint64 seed : {1u, 20240611u, 31337u, 4004u, 77777u})
        QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed;
}

void SameGameTest::everyTickAsOnX86()
{
    QFETCH(quint64, seed);
    testsupport::RecordingBoard board;
    draw::Canvas field(FieldSize, FieldSize, 2, draw::Black, draw::Black);
    testsupport::FakeTimer timer(10);
    common::StdRandom random(seed);
    game::Game game(board, field, timer, random, {});
    game.setFieldSize(FieldSize);
    game::placeStars(game.stars(), FieldSize, random);
    testsupport::AutoPlayers players(seed);
    players.setSkill(players.uniform(0.3, 0.95));

    // Recording, the game is played to its end whatever was recorded before.
    const QString folder = qEnvironmentVariable("K8055_RECORD_DIGESTS");
    const std::vector<std::uint64_t> expected =
        folder.isEmpty() ? recorded(seed) : std::vector<std::uint64_t>();
    std::vector<std::uint64_t> digests;
    std::uint64_t digest = 0;
    game.start();
    testsupport::playToTheBanner(timer, [&] {
        board.inputs = players.inputs(game.state(), FieldSize);
        game.tick();
        digest = stateDigest(digest, game, timer.isEnabled());
        const std::size_t tick = digests.size();
        digests.push_back(digest & 0xffffffffu);
        if (tick < expected.size() && expected[tick] != digests.back())
            QFAIL(qPrintable(QStringLiteral("seed %1: tick %2 differs from the game on x86-64 "
                                            "(here %3)")
                                 .arg(seed)
                                 .arg(tick + 1)
                                 .arg(describe(game.state()))));
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!timer.isEnabled(), "the game did not end");

    if (!folder.isEmpty()) {
        QVERIFY2(QDir::isAbsolutePath(folder) && QDir(folder).exists(),
                 qPrintable(folder + ": no such folder; give the whole path of tests/samegame"));
        QFile out(QDir(folder).filePath(QStringLiteral("%1.txt").arg(seed)));
        QVERIFY2(out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text),
                 qPrintable(out.fileName()));
        for (const std::uint64_t d : digests)
            out.write(QByteArray::number(static_cast<qulonglong>(d), 16).rightJustified(8, '0') +
                      '\n');
        qInfo("seed %llu: %llu ticks recorded", static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(digests.size()));
        return;
    }
    QVERIFY2(!expected.empty(), "no digests recorded for this seed");
    QCOMPARE(digests.size(), expected.size());
}

QTEST_MAIN(SameGameTest)
#include "tst_samegame.moc"
