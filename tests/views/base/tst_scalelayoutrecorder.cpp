/*
 * Checks that a recorder stores a widget tree's base sizes once and later sets the tree to those
 * sizes times a factor. Each case builds a small layout, records it with a base width and height
 * for the root, applies a scale and reads back the limits, margins, spacing and spacers. Recording
 * must come before scaling, and each factor counts from the recorded values, so scales do not
 * multiply. Pages can also be added afterwards and take the current factor.
 */
#include "views/base/cscalelayoutrecorder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

using zv_app::views::CScaleLayoutRecorder;

class TstScaleLayoutRecorder : public QObject
{
    Q_OBJECT
private slots:
    void fixedButtonScalesAndReturns();
    void preferredWidgetLimits_data();
    void preferredWidgetLimits();
    void layoutMarginsAndSpacing();
    void spacers();
    void secondRecordingChangesNothing();
    void stackedPagesAndScrollContent();
    void nothingBeforeRecordingOrWithoutRoot();
    void fixedSizeRootAndAddWidget();
};

void TstScaleLayoutRecorder::fixedButtonScalesAndReturns()
{
    QWidget root;
    auto *layout = new QHBoxLayout(&root);
    auto *button = new QPushButton(&root);
    button->setFixedSize(104, 32);
    layout->addWidget(button);
    CScaleLayoutRecorder recorder;
    recorder.recordBaseSize(400, 300, &root);

    // Both limits of the fixed button scale, 104 x 1.5 = 156 and 32 x 1.5 = 48. The root grows
    // from the base size passed to the recorder, 400 x 300, to 600 x 450.
    recorder.applyScale(1.5, &root);
    QCOMPARE(button->minimumSize(), QSize(156, 48));
    QCOMPARE(button->maximumSize(), QSize(156, 48));
    QCOMPARE(root.size(), QSize(600, 450));

    // Returning to 1.0 must restore the exact start values. Scaling the current sizes instead of
    // the recorded ones would leave 156 x 48 here and add rounding errors with each change.
    recorder.applyScale(1.0, &root);
    QCOMPARE(button->minimumSize(), QSize(104, 32));
    QCOMPARE(button->maximumSize(), QSize(104, 32));
    QCOMPARE(root.size(), QSize(400, 300));

    recorder.applyScale(1.25, &root); // truncated, not rounded
    QCOMPARE(button->maximumSize(), QSize(130, 40));
}

void TstScaleLayoutRecorder::preferredWidgetLimits_data()
{
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("expectedMin");
    QTest::addColumn<int>("expectedMax");
    // QWIDGETSIZE_MAX means no limit. Scaling it would turn an unbounded widget into one with an
    // odd or invalid maximum.
    QTest::newRow("unbounded max stays") << 0 << QWIDGETSIZE_MAX << 2.0 << 0 << QWIDGETSIZE_MAX;
    // 7999 and 8000 mark the border: a maximum below 8000 is a real limit and scales, while one
    // from 8000 up is left as it is. The minimum scales in both rows.
    QTest::newRow("7999 is scaled") << 10 << 7999 << 2.0 << 20 << 15998;
    QTest::newRow("8000 is not") << 10 << 8000 << 2.0 << 20 << 8000;
    // 101 x 1.25 = 126.25, stored as 126.
    QTest::newRow("101 at 1.25 truncates") << 101 << 500 << 1.25 << 126 << 625;
}

void TstScaleLayoutRecorder::preferredWidgetLimits()
{
    QFETCH(int, minWidth);
    QFETCH(int, maxWidth);
    QFETCH(double, scale);
    QFETCH(int, expectedMin);
    QFETCH(int, expectedMax);
    QWidget root;
    auto *layout = new QVBoxLayout(&root);
    auto *label = new QLabel(&root);
    // The policy is set explicitly because a Preferred widget has separate minimum and maximum
    // limits to scale, unlike the fixed button above.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label->setMinimumWidth(minWidth);
    label->setMaximumWidth(maxWidth);
    layout->addWidget(label);
    CScaleLayoutRecorder recorder;
    recorder.recordBaseSize(200, 100, &root);
    recorder.applyScale(scale, &root);
    QCOMPARE(label->minimumWidth(), expectedMin);
    QCOMPARE(label->maximumWidth(), expectedMax);
    // The height was given no maximum, so it must remain unbounded at whatever factor the row
    // uses.
    QCOMPARE(label->maximumHeight(), QWIDGETSIZE_MAX);
}

void TstScaleLayoutRecorder::layoutMarginsAndSpacing()
{
    QWidget root;
    auto *outer = new QVBoxLayout(&root);
    // A margin of 1 shows the effect of cutting fractions: 1 x 1.25 gives 1 again, and the step to
    // 2.0 must still reach 2.
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    auto *inner = new QHBoxLayout();
    inner->setContentsMargins(32, 0, 32, 0);
    inner->setSpacing(16);
    // The inner layout belongs to no widget of its own, so the recorder has to reach it through
    // the outer layout's items.
    outer->addLayout(inner);
    CScaleLayoutRecorder recorder;
    recorder.recordBaseSize(200, 100, &root);
    recorder.applyScale(1.25, &root);
    QCOMPARE(inner->contentsMargins(), QMargins(40, 0, 40, 0));
    QCOMPARE(inner->spacing(), 20);
    QCOMPARE(outer->contentsMargins(), QMargins(1, 1, 1, 1));
    // Counted from the base, the inner spacing becomes 16 x 2 = 32. Counted from the previous 20
    // it would be 40.
    recorder.applyScale(2.0, &root);
    QCOMPARE(outer->contentsMargins(), QMargins(2, 2, 2, 2));
    QCOMPARE(inner->spacing(), 32);
}

void TstScaleLayoutRecorder::spacers()
{
    QWidget root;
    auto *layout = new QVBoxLayout(&root);
    auto *fixed = new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Fixed);
    auto *expanding = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    layout->addItem(fixed);
    layout->addItem(expanding);
    CScaleLayoutRecorder recorder;
    recorder.recordBaseSize(200, 100, &root);
    recorder.applyScale(1.5, &root);
    // The fixed spacer scales in both directions, 20 x 12 to 30 x 18, and must keep its policy,
    // since changing a spacer's size also sets its policies.
    QCOMPARE(fixed->sizeHint(), QSize(30, 18));
    QCOMPARE(fixed->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // The expanding spacer takes whatever room is left, so its hint stays at 40 x 20.
    QCOMPARE(expanding->sizeHint(), QSize(40, 20));
}

void TstScaleLayoutRecorder::secondRecordingChangesNothing()
{
    QWidget root;
    auto *layout = new QHBoxLayout(&root);
    auto *button = new QPushButton(&root);
    button->setFixedSize(100, 20);
    layout->addWidget(button);
    CScaleLayoutRecorder recorder;
    recorder.recordBaseSize(300, 200, &root);
    // The button shrinks and other base numbers are offered, but the first recording wins: 100 x
    // 20 doubles to 200 x 40 and the root's 300 x 200 to 600 x 400.
    button->setFixedSize(50, 10);
    recorder.recordBaseSize(999, 999, &root);
    QCOMPARE(recorder.baseWidth(), 300);
    recorder.applyScale(2.0, &root);
    QCOMPARE(button->size(), QSize(200, 40));
    QCOMPARE(root.size(), QSize(600, 400));
}

void TstScaleLayoutRecorder::stackedPagesAndScrollContent()
{
    QWidget root;
    auto *layout = new QVBoxLayout(&root);
    layout->addWidget(new QLabel(QStringLiteral("first"), &root));
    auto *stack = new QStackedWidget(&root);
    QList<QPushButton *> pageButtons;
    for (int i = 0; i < 3; ++i) {
        // The pages start without a parent; the stack takes ownership when they are added. Only
        // one of them is visible at a time, so the others show whether hidden pages are scaled as
        // well.
        auto *page = new QWidget();
        auto *pageLayout = new QHBoxLayout(page);
        pageLayout->setContentsMargins(10, 10, 10, 10);
        auto *b = new QPushButton(page);
        // Widths of 40, 41 and 42 tell the pages apart, so a value applied to the wrong page would
        // be noticed.
        b->setFixedSize(40 + i, 20);
        pageLayout->addWidget(b);
        pageButtons << b;
        stack->addWidget(page);
    }
    layout->addWidget(stack);
    auto *area = new QScrollArea(&root);
    auto *content = new QWidget();
    content->setFixedSize(300, 500);
    area->setWidget(content);
    area->setFixedSize(100, 80);
    layout->addWidget(area);

    CScaleLayoutRecorder recorder;
    recorder.recordBaseSize(400, 300, &root);
    recorder.applyScale(2.0, &root);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(pageButtons[i]->size(), QSize(2 * (40 + i), 40));
        QCOMPARE(pageButtons[i]->parentWidget()->layout()->contentsMargins(), QMargins(20, 20, 20, 20));
    }
    // The content lies in the scroll area's viewport and not in the root's layout, yet it must
    // scale: 300 x 500 becomes 600 x 1000.
    QCOMPARE(content->size(), QSize(600, 1000));
    QCOMPARE(area->size(), QSize(100, 80)); // the scroll area itself is left alone
}

void TstScaleLayoutRecorder::nothingBeforeRecordingOrWithoutRoot()
{
    QWidget root;
    root.resize(123, 45);
    auto *layout = new QHBoxLayout(&root);
    layout->setSpacing(7);
    CScaleLayoutRecorder recorder;
    // With nothing recorded there is no base to multiply, so the call must leave the root and its
    // layout untouched.
    recorder.applyScale(2.0, &root);
    QCOMPARE(root.size(), QSize(123, 45));
    QCOMPARE(layout->spacing(), 7);
    recorder.recordBaseSize(100, 50, &root);
    recorder.applyScale(2.0, nullptr);
    QCOMPARE(layout->spacing(), 7);
    // Neither call counted: the scale stays 0.0, which means that none has been applied.
    QCOMPARE(recorder.scale(), 0.0);
}

void TstScaleLayoutRecorder::fixedSizeRootAndAddWidget()
{
    QWidget root;
    new QVBoxLayout(&root);
    CScaleLayoutRecorder recorder;
    recorder.recordBaseSize(100, 80, &root);
    recorder.applyScaleFixedSize(1.5, &root);
    // Equal minimum and maximum lock the root at 100 x 1.5 by 80 x 1.5, so the user cannot resize
    // it.
    QCOMPARE(root.minimumSize(), QSize(150, 120));
    QCOMPARE(root.maximumSize(), QSize(150, 120));

    // A page added later takes the current scale at once.
    QWidget page;
    page.resize(40, 30);
    auto *pageLayout = new QHBoxLayout(&page);
    pageLayout->setSpacing(10);
    // Adding records the page at its present size and scales it in one step: 40 x 30 becomes 60 x
    // 45 at the current 1.5, and the spacing goes from 10 to 15.
    recorder.addWidget(&page, &page);
    QCOMPARE(page.size(), QSize(60, 45));
    QCOMPARE(pageLayout->spacing(), 15);

    // Before any scale was applied a new page keeps its size instead of collapsing.
    CScaleLayoutRecorder fresh;
    QWidget other;
    other.resize(40, 30);
    // The factor is still 0 here; multiplying by it would give a page of 0 x 0.
    fresh.addWidget(&other, &other);
    QCOMPARE(other.size(), QSize(40, 30));
}

QTEST_MAIN(TstScaleLayoutRecorder)
#include "tst_scalelayoutrecorder.moc"
