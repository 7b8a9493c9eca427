/*
 * Checks the value semantics of the kx::engine records: what a default record holds, what clear
 * resets or keeps, and whether copies and moves share or separate their data. Each test builds its
 * own records, fills them with values that differ from the cleared state and compares fields after
 * the operation, so no state passes between tests and they can run in any order. Shared ownership
 * is observed through use_count, and callables through a counter they capture by reference.
 */
#include <QtTest>

#include <memory>
#include <string>
#include <utility>

#include "kxsdk/kxrecords.h"

using namespace kx::engine;

class TstKXRecords : public QObject
{
    Q_OBJECT
private slots:
    void contentCategoriesAndClear()
    {
        QCOMPARE(KXMessageTextContent().category, KX_MESSAGE_CATEGORY_TEXT);
        QCOMPARE(KXMessageOcrContent().category, KX_MESSAGE_CATEGORY_OCR);
        QCOMPARE(KXMessageFileContent().category, KX_MESSAGE_CATEGORY_FILE);
        // The cast pins the number itself; the three checks above compare enumerators and would
        // still pass if the enumeration were renumbered.
        QCOMPARE(int(KXMessageImageContent().category), 6);

        KXMessageImageContent image;
        image.reservedInt1 = 4;
        image.reservedLong1 = 99;          // file part
        image.reservedText2 = "photo.png"; // file part
        image.reservedInt3 = 480;
        image.reservedText7 = "thumb";
        KXMessageContent &asBase = image;
        asBase.clear(); // virtual: runs the image's clear, which runs the file part's first
        QCOMPARE(image.reservedInt1, 0);
        QCOMPARE(image.reservedLong1, qint64(0));
        QVERIFY(image.reservedText2.empty());
        QCOMPARE(image.reservedInt3, 0);
        QVERIFY(image.reservedText7.empty());
        QCOMPARE(image.category, KX_MESSAGE_CATEGORY_IMAGE); // the kind stays

        // Deleting through the base releases the derived members (virtual destructor).
        std::unique_ptr<KXMessageContent> owned = std::make_unique<KXMessageOcrContent>();
        owned.reset();
    }

    void messageSharesPointersAndClearKeepsSecond()
    {
        KXMessage message;
        message.reservedText3 = "body";
        message.reservedInt2 = 3;
        message.reservedShared1 = std::make_shared<KXMessageTextContent>();
        message.reservedShared2 = std::make_shared<int>(5);
        // use_count returns long, and QCOMPARE wants both sides of one type, hence 1L.
        QCOMPARE(message.reservedShared1.use_count(), 1L);

        KXMessage copy(message);
        QCOMPARE(message.reservedShared1.use_count(), 2L);
        QCOMPARE(message.reservedShared2.use_count(), 2L);
        QCOMPARE(copy.reservedText3, std::string("body"));

        copy.clear();
        QVERIFY(!copy.reservedShared1);
        QVERIFY(copy.reservedShared2); // kept
        QVERIFY(copy.reservedText3.empty());
        QCOMPARE(copy.reservedInt2, 0);
        // The copy raised both counts to 2; its clear let go of the first pointer only, so that
        // count falls to 1 and the second stays at 2.
        QCOMPARE(message.reservedShared1.use_count(), 1L);
        QCOMPARE(message.reservedShared2.use_count(), 2L);
        QCOMPARE(message.reservedText3, std::string("body")); // the copy was deep
    }

    void moveTakesStringsOver()
    {
        KXMessageBody body;
        body.content = "hello there, a text long enough to live on the heap";
        // Short enough for the in-object buffer of common string libraries, so the move is tried
        // on short and heap text alike.
        body.groupId = "g-1";
        body.seq = 12;
        KXMessageBody moved(std::move(body));
        QCOMPARE(moved.content, std::string("hello there, a text long enough to live on the heap"));
        QCOMPARE(moved.seq, 12);
        // The standard leaves a moved-from string valid but unspecified, so being empty is a
        // stricter rule that these records are held to.
        QVERIFY(body.content.empty());
        QVERIFY(body.groupId.empty());

        KXMessageBody assigned;
        assigned = std::move(moved);
        QCOMPARE(assigned.groupId, std::string("g-1"));
        QVERIFY(moved.groupId.empty());
    }

    void errorClearKeepsListStorage()
    {
        KXError error;
        QCOMPARE(error.type, 0);
        QCOMPARE(error.code, 0);
        error.type = 7;
        error.code = 405;
        error.uuId = 31;
        error.msgId = "m-9";
        error.reservedTextList1 = {"a", "b", "c"};
        const auto capacity = error.reservedTextList1.capacity();

        // Taken before the clear, so its three entries and uuId 31 must outlive the reset of the
        // source.
        KXError copy = error;
        error.clear();
        QCOMPARE(error.type, 0);
        QCOMPARE(error.code, 0);
        QCOMPARE(error.uuId, 0);
        QVERIFY(error.msgId.empty());
        QVERIFY(error.reservedTextList1.empty());
        // Swapping in a fresh list would also leave it empty but could lose the capacity, so
        // emptiness alone could not tell the two apart.
        QCOMPARE(error.reservedTextList1.capacity(), capacity);
        QCOMPARE(copy.reservedTextList1.size(), size_t(3)); // the copy owns its own list
        QCOMPARE(copy.uuId, 31);
    }

    void callbackClonesAndClears()
    {
        int calls = 0;
        KXCallback callback;
        QVERIFY(!callback.reservedFunction1);
        callback.reservedFunction1 = [&calls] { ++calls; };
        callback.reservedFunction3 = [&calls] { calls += 10; };

        KXCallback copy(callback);
        copy.reservedFunction1();
        callback.reservedFunction1();
        // Both callables hold a reference to the same counter: one call each gives 2, and a stray
        // call of the third function would add 10.
        QCOMPARE(calls, 2);

        KXCallback taken(std::move(copy));
        QVERIFY(taken.reservedFunction3);
        taken.clear();
        QVERIFY(!taken.reservedFunction1 && !taken.reservedFunction2 && !taken.reservedFunction3);
        QVERIFY(callback.reservedFunction3); // clearing one leaves the others' callables alone
    }

    void groupListCopiesDeeply()
    {
        KXAllGroupInfo all;
        KXConversationInfo conversation;
        conversation.converSationId = "conv-1";
        conversation.on_line = true;
        all.groupList.push_back(conversation);
        KXAllGroupInfo copy = all;
        all.groupList[0].converSationId = "changed";
        QCOMPARE(copy.groupList.size(), size_t(1));
        QCOMPARE(copy.groupList[0].converSationId, std::string("conv-1"));
        QVERIFY(copy.groupList[0].on_line);
    }
};

QTEST_GUILESS_MAIN(TstKXRecords)
#include "tst_kxrecords.moc"
