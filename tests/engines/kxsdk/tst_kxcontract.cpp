// The messaging contract's virtual-table positions: the library and the client call each other by position,
// so a declaration out of place would silently call the wrong operation.

#include "kxsdk/ikxengine.h"
#include "kxsdk/isltengine.h"

#include <QtTest>

#include <cstring>

namespace {

// Itanium C++ ABI: a pointer to a virtual member function holds 1 + the byte offset of its slot.
template <typename M>
int slotOf(M member)
{
    // The decoding below relies on a member pointer being exactly two machine words. A compiler
    // with another layout stops here at build time, so no test runs on misread numbers.
    static_assert(sizeof(M) == 2 * sizeof(std::ptrdiff_t), "Itanium member pointer expected");
    // The first word holds the encoded slot and the second the adjustment of the object pointer,
    // which is not looked at. The bytes are copied because a member pointer cannot be cast to an
    // integer.
    std::ptrdiff_t raw[2];
    std::memcpy(raw, &member, sizeof(raw));
    // With 8-byte pointers slot 18 lies at byte 144 and is stored as 145, so (145 - 1) / 8 gives
    // 18. A clear low bit means a plain function address; -1 then matches no expected position.
    return (raw[0] & 1) ? int((raw[0] - 1) / std::ptrdiff_t(sizeof(void *))) : -1;
}

} // namespace

using namespace kx::engine;

// The checks need no engine object: every slot is read from the interface declarations as this
// test was compiled.
class TstKxContract : public QObject
{
    Q_OBJECT

private slots:
    void engineOperations_data();
    void engineOperations();
    void whiteboardOperations_data();
    void whiteboardOperations();
    void callbacks_data();
    void callbacks();
};

// The member's name becomes the row's tag, so a failure names the operation. It must not be
// overloaded in cls, or the type of the member pointer could not be deduced.
#define ROW(cls, name, pos) QTest::newRow(#name) << slotOf(&cls::name) << pos

// Positions left out of the list are still partly covered, because a virtual function added or
// removed shifts every later one. One more between 10 and 15, for example, would move
// anonymousLogin to 16. Two unlisted neighbours changing places would go unnoticed.
void TstKxContract::engineOperations_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("position");
    ROW(IKXEngine, initialize, 0);
    ROW(IKXEngine, release, 1);
    ROW(IKXEngine, setRootCA, 2);
    ROW(IKXEngine, setLog, 3);
    ROW(IKXEngine, enableLog, 5);
    ROW(IKXEngine, enableSecure, 7);
    ROW(IKXEngine, registerEventHandler, 9);
    ROW(IKXEngine, unregisterEventHandler, 10);
    ROW(IKXEngine, anonymousLogin, 15);
    ROW(IKXEngine, anonymousLoginWithRoleAndPath, 18);
    ROW(IKXEngine, logout, 19);
    ROW(IKXEngine, getUserInfo, 22);
    ROW(IKXEngine, sendMessage, 26);
    ROW(IKXEngine, sendOCRMessage, 27);
    ROW(IKXEngine, changeUserDisplayName, 28);
    ROW(IKXEngine, changeUserRole, 29);
    ROW(IKXEngine, joinNewConversation, 31);
    ROW(IKXEngine, setPageLength, 34);
    ROW(IKXEngine, getConversationMessage, 37);
    ROW(IKXEngine, destroyVectorKXMessageBody, 38);
    ROW(IKXEngine, getConversationUnreadMessageCount, 42);
    ROW(IKXEngine, getConversationMessageCount, 43);
    ROW(IKXEngine, getConversationMemberCount, 44);
    ROW(IKXEngine, refreshConversationMemberList, 45);
    ROW(IKXEngine, getConversationMemberList, 46);
    // This far anchor catches a change in the number of slots after 46, where no operation is
    // listed by name.
    ROW(IKXEngine, reserved_054, 54);
    // Another interface with its own table, so its positions count from 0 again.
    ROW(IKXStorageManager, reserved_004, 4);
}

void TstKxContract::engineOperations()
{
    QFETCH(int, slot);
    QFETCH(int, position);
    QCOMPARE(slot, position);
}

// The list starts at 2, but a change in the number of slots before it would still show in this
// first row.
void TstKxContract::whiteboardOperations_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("position");
    ROW(sl::ISLTEngine, registerEventCallBack, 2);
    ROW(sl::ISLTEngine, unregisterEventCallBack, 3);
    ROW(sl::ISLTEngine, setMouseBegin, 4);
    ROW(sl::ISLTEngine, setMouseMove, 5);
    ROW(sl::ISLTEngine, setMouseEnd, 6);
    ROW(sl::ISLTEngine, setShapeType, 7);
    ROW(sl::ISLTEngine, setPenColor, 8);
    ROW(sl::ISLTEngine, setLineWidth, 10);
    ROW(sl::ISLTEngine, clearCanvas, 11);
    ROW(sl::ISLTEngine, resizeCanvas, 12);
    ROW(sl::ISLTEngine, getWhiteBoardDataList, 14);
    ROW(sl::ISLTEngine, releaseWhiteBoardDataList, 15);
    ROW(sl::ISLTEngine, undo, 18);
    ROW(sl::ISLTEngine, setUndoType, 19);
    ROW(sl::ISLTEngine, reserved_030, 30);
    ROW(sl::ISLTEngine, registerRenderBackend, 31);
    ROW(sl::ISLTEngine, getObjects, 33);
    ROW(sl::ISLTEngine, getShapeType, 34);
    ROW(sl::ISLTEngine, getPenColor, 35);
    ROW(sl::ISLTEngine, getLineWidth, 36);
    ROW(sl::ISLTEngine, setCursorBitmap, 37);
    ROW(sl::ISLTEngine, sendLaserMsg, 39);
    ROW(sl::ISLTEngine, notifyUniversalCanvasSize, 41);
}

void TstKxContract::whiteboardOperations()
{
    QFETCH(int, slot);
    QFETCH(int, position);
    QCOMPARE(slot, position);
}

// These calls run the other way, from the library into handlers the client implements. A shifted
// slot would make an event arrive in the wrong handler, with an argument of the wrong type.
void TstKxContract::callbacks_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("position");
    ROW(IKXEventCallBack, onKXError, 0);
    ROW(IKXEventCallBack, onLoginSucceed, 1);
    ROW(IKXEventCallBack, onRegister, 2);
    ROW(IKXEventCallBack, onMessageReciveData, 3);
    ROW(IKXEventCallBack, onAllMessagesReceived, 5);
    ROW(IKXEventCallBack, onMessageSendSucceed, 6);
    ROW(IKXEventCallBack, onGroupMemberInfo, 7);
    ROW(IKXEventCallBack, onConversationMemberUpdateSuccessed, 11);
    ROW(IKXEventCallBack, onGroupMemberNameUpdated, 12);
    ROW(IKXEventCallBack, onJoinConversationSucceed, 13);
    ROW(IKXEventCallBack, onOcrMessageReceiveData, 14);
    ROW(IKXEventCallBack, onRevokeMessage, 20);
    // The whiteboard handler re-declares 0, 5 and 6 without new slots, then adds 21 to 24.
    ROW(sl::ISLTEventCallBack, onKXError, 0);
    ROW(sl::ISLTEventCallBack, onAllMessagesReceived, 5);
    ROW(sl::ISLTEventCallBack, onMessageSendSucceed, 6);
    // These four follow directly on slot 20, the last one listed for the base handler. One more
    // virtual function in the base would push them to 22 to 25.
    ROW(sl::ISLTEventCallBack, onConnectionStatus, 21);
    ROW(sl::ISLTEventCallBack, onLaserPosition, 22);
    ROW(sl::ISLTEventCallBack, onLaserStop, 23);
    ROW(sl::ISLTEventCallBack, onUniversalCanvasSize, 24);
}

void TstKxContract::callbacks()
{
    QFETCH(int, slot);
    QFETCH(int, position);
    QCOMPARE(slot, position);
}

QTEST_GUILESS_MAIN(TstKxContract)
#include "tst_kxcontract.moc"
