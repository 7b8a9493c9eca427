// The window manager's errors: the texts of the engine's, the server's, the login's and the call's error codes,
// and what an engine error does to the login, the call and the windows.
#include "views/home/cmaindlgmanager.h"
#include "views/home/cmaindlgmanager_p.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cargumentredactor.h"
#include "models/call/ccallcontroller.h"
#include "models/login/cloginmanager.h"
#include "views/base/alertdlg.h"
#include "views/base/cmodualdlgsmanager.h"
#include "models/engine/enginetext.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace zv_app {
namespace views {

using models::CCallController;
using models::CLoginManager;
using namespace maindlgmanager_detail;

namespace {

// Turns an engine error into one message for the user, and moves the login or the call to a failed
// state when the error demands it. Static rows pair codes with untranslated texts;
// updateErrorMessages translates them into four member maps, and slotOnError picks a map by the
// error's type, since the same code number means different things in different types. slotOnError
// first filters by login status, action and code, then applies side effects, then builds the text
// and hands it to showPrompt. showPrompt stores and signals the text before a handler or an alert
// presents it. The maps must be filled before errors arrive, or lookups find no rows.
struct ErrorText
{
    int code;
    const char *text;
};

// Rows for errors of type 0. QT_TRANSLATE_NOOP only marks the text for extraction and leaves it
// untranslated; its context must match the class whose tr() looks it up later, or the text stays
// in the source language. Code 15 has no row, so a type 0 error with that code ends with an empty
// text and no prompt.
const ErrorText kSdkErrors[] = {
    {1, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Unknown error(%1).")},
    {2, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Sdk is not initialized(%1).")},
    {3, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Bad format for sdk(%1).")},
    {4, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The operation is only supported in a conference(%1).")},
    {5, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Bad parameter for sdk(%1).")},
    {6, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Failed to register(%1).")},
    {7, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Internal error in sdk(%1).")},
    {8, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Server unreachable, please try again later(%1).")},
    {9, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid server(%1).")},
    {10, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The other party has hung up(%1).")},
    {11, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The other party is busy(%1).")},
    {12, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Call IO error(%1).")},
    {13, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Not login(%1).")},
    {14, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Call timeout, terminate the call(%1).")},
    {16, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Server unreachable.")},
    {17, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The action is not supported by server.")},
    {18, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid login, please login again(%1).")},
    {19, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Please send authentication code(%1).")},
};
// Rows for errors of type 1. In most rows %1 takes the code, but 1101, 1124 and 1615 have two
// places: %1 takes the error's first argument and %2 the code. A new row with two places must also
// be added to the twoPlaces test in slotOnError, or its placeholders are filled wrongly.
const ErrorText kServerErrors[] = {
    {1000, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "API version not supported(%1).")},
    {1001, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid token(%1).")},
    {1002, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid parameter(%1).")},
    {1003, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid device SN(%1).")},
    {1004,
     QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid media type, only support application/json(%1).")},
    {1005, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "Meeting approval is on, please reserve the meeting before it can be held(%1).")},
    {1006, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Wrong field name in json string(%1).")},
    {1007, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Internal system error(%1).")},
    {1008, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Operation failed(%1).")},
    {1009, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Get failed(%1).")},
    {1010, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Not supported(%1).")},
    {1011, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Redis lock is timeout, submit again(%1).")},
    {1100, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Incorrect account or password(%1).")},
    {1101, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "If login fails 5 times, your account will be locked, you have %1 opportunities(%2).")},
    {1102, QT_TRANSLATE_NOOP(
               "zv_app::views::CMainDlgManager",
               "Your account has been temporarily locked, please try again later or contact the administrator(%1).")},
    {1103, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "Your account has been disabled. Please contact your administrator(%1).")},
    {1104, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Incorrect username or password(%1).")},
    {1105, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Email mismatch(%1).")},
    {1106,
     QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "This company administrator is not in any company(%1).")},
    {1112, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "Administrator is not allowed to access app. Please use user account(%1).")},
    {1115, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "Verification code request too frequently, please try again later(%1).")},
    {1121, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Wrong authorization code(%1).")},
    {1124, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "If login fails 5 times, your account will be locked, you have %1 more opportunities. "
                             "Please confirm company domain name(%2).")},
    {1127, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Login failed, no mobile phone number(%1).")},
    {1136,
     QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Permission denied, please contact the administrator(%1).")},
    {1200, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "File upload failed(%1).")},
    {1202, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid import user file(%1).")},
    {1300, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid time service address(%1).")},
    {1301, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Failed to update system properties(%1).")},
    {1400, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Meeting is not existed(%1).")},
    {1401, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Numeric ID is conflict(%1).")},
    {1402, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Meeting is been updating(%1).")},
    {1403, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Meeting is been deleting(%1).")},
    {1404, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Meeting is been terminating(%1).")},
    {1405, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Meeting is been lauching(%1).")},
    {1406, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Meeting is running(%1).")},
    {1407, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Numeric ID is in use(%1).")},
    {1409, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Meeting has terminated(%1).")},
    {1410, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Participant doesn't join the meeting(%1).")},
    {1412, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Numeric ID is already in use(%1).")},
    {1415, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid meeting time(%1).")},
    {1418, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid meeting ID(%1).")},
    {1421, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "No meeting port resources available(%1).")},
    {1422, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Not found applicable Gateway(%1).")},
    {1424, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Failed to connect to MRU(%1).")},
    {1427, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Duplicated name(%1).")},
    {1430, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Meeting is not existed(%1).")},
    {1431, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Not in lecture mode(%1).")},
    {1433, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Failed to mute all participants(%1).")},
    {1436, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Failed to connect participant(%1).")},
    {1439, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Failed to disconnect participant(%1).")},
    {1442, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Failed to set layout(%1).")},
    {1445, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Failed to set subtitles(%1).")},
    {1448, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Failed to mute participant(%1).")},
    {1451, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Failed to delete participant(%1).")},
    {1454, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Failed to invite AVC endpoint(%1).")},
    {1455, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Failed to invite SVC endpoint(%1).")},
    {1456, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Meeting room is not available(%1).")},
    {1457, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Failed to create numeric ID(%1).")},
    {1460, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Failed to find the meeting profile named SVC(%1).")},
    {1463, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Failed to prolong meeting(%1).")},
    {1500, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid meeting control request(%1).")},
    {1600, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Name already in use(%1).")},
    {1601, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Endpoint name can not be blank(%1).")},
    {1602, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Endpoint call mode can not be blank(%1).")},
    {1603, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Endpoint SIP username can not be blank(%1).")},
    {1604, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Endpoint SIP password can not be blank(%1).")},
    {1605, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Endpoint IP address can not be blank(%1).")},
    {1606, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid SIP username(%1).")},
    {1607, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid IP address(%1).")},
    {1608, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The specified endpoint does not exist(%1).")},
    {1609, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "E.164 number of the endpoint has been used(%1).")},
    {1610, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "Endpoint device serial number already exists, please re-enter(%1).")},
    {1611, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "SIP username has been registered(%1).")},
    {1612, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Endpoint E164 number is invalid(%1).")},
    {1613, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Endpoint is not existed(%1).")},
    {1614, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Endpoint configuration file is not existed(%1).")},
    {1615, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "The following device serial numbers have been assigned:%1(%2)")},
    {1700,
     QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Can not delete a user who is in a reserved meeting(%1).")},
    {1701, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "User password can not be blank(%1).")},
    {1702, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Username can not be blank(%1).")},
    {1703, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "User display name can not be blank(%1).")},
    {1704, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid user email(%1).")},
    {1705, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid user cellphone number(%1).")},
    {1706, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Original password is wrong(%1).")},
    {1707, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Duplicate email name(%1).")},
    {1708, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Duplicate cellphone number(%1).")},
    {1709, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Duplicate username(%1).")},
    {1710, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid meeting room max capacity(%1).")},
    {1711,
     QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Should assign department to department administrator(%1).")},
    {1712, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "User email can not be blank(%1).")},
    {1713, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "User cellphone number can not be blank(%1).")},
    {1714, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Not organization administrator(%1).")},
    {1800, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "This company does not exist(%1).")},
    {1801, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Short name of this company has been used(%1).")},
    {1802, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Full name of this company has been used(%1).")},
    {1803,
     QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "This company is not empty, not allowed to delete. Please "
                                                         "clear the users or endpoints of this company first(%1).")},
    {1804, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Short name of the company can not be blank(%1).")},
    {1830, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "The company's validity period has expired. Please contact your administrator.(%1).")},
    {1900, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "This agent is in use(%1).")},
    {1901, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Short name of this agent has been used(%1).")},
    {1902, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Full name of this agent has been used(%1).")},
    {1903, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The agent doesn’t exist(%1).")},
    {1904, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Agent is not empty(%1).")},
    {2000, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "This meeting room is already expired(%1).")},
    {2003, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Not found applicable room(%1).")},
    {2006, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Meeting room is already in use(%1).")},
    {2009, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "This meeting room number is already in use(%1).")},
    {2012, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Capacity of this conf room exceeds limit(%1).")},
    {2015, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid meeting room capacity(%1).")},
    {2018, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid meeting room number(%1).")},
    {2021, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Room is not existed(%1).")},
    {2100, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "Can not delete a department with subordinate department(%1).")},
    {2101, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "Can not delete a department which has users or endpoints(%1).")},
    {2200, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "ACS configuration not valid(%1).")},
    {3103,
     QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The WeChat account has not yet been bound to any user(%1).")},
    {3203, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The check-in no longer exists(%1).")},
    {3206, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "You can only sign in once(%1).")},
    {3212, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The check-in has ended(%1).")},
    {3700, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "Invalid meeting ID or meeting has not started yet, please double check(%1).")},
};
// Rows for errors of type 2. Codes 10009, 11104 and 13103 are absent because slotOnError words
// them itself; a row added here for one of them would win, as the table is searched first.
const ErrorText kLoginErrors[] = {
    {10006, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Login failed. Please try again later(%1).")},
    {10007, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid user name or password(%1).")},
    {10008, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid meeting ID(%1).")},
    {13700, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                              "Invalid meeting ID or meeting has not started yet, please double check(%1).")},
};
// Rows for errors of type 3. Numbers overlap with the other tables: 1001 is an invalid meeting ID
// here but an invalid token among the server rows. The text for 4053 may be replaced by
// updateErrorMessages, and 2015 has no row because slotOnError drops it on purpose.
const ErrorText kCallErrors[] = {
    {11, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Network unavailable. Please check and try again(%1).")},
    {100, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Meeting ended or terminated by meeting host(%1).")},
    {101, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Meeting ended or terminated by meeting host(%1).")},
    {102, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Network unavailable. Please check and try again(%1).")},
    {103, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                            "Join failed due to the meeting enables specific encryption(%1).")},
    {1001, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid meeting ID(%1).")},
    {1003, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid username(%1).")},
    {1005, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid user ID(%1).")},
    {1007, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid device ID(%1).")},
    {1009, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid endpoint(%1).")},
    {2001, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The called cloud platform is not activated(%1).")},
    {2003, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "No meeting port resources available(%1).")},
    {2005, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "Invalid meeting ID or meeting has not started yet, please double check(%1).")},
    {2007, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Call timeout, please retry(%1).")},
    {2009,
     QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "There is no meeting room bound to the called group(%1).")},
    {2011, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Meeting room expired(%1).")},
    {2013, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Meeting room is full(%1).")},
    {2017, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "Unable to activate the room due to has an upcoming meeting(%1).")},
    {2019, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "There is no signaling IP in MRU(%1).")},
    {2021, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The media resource is not available(%1).")},
    {2023,
     QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The number of participants has reached the limit(%1).")},
    {2024, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "The number of participants has reached the organization limit(%1).")},
    {2025, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "The number of participants has reached the platform limit(%1).")},
    {2027, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The audio number of gateway reaches the maxinum(%1).")},
    {2029, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The video number of gateway reaches the maxinum(%1).")},
    {2031, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Only the owner can activate the meeting room(%1).")},
    {2033,
     QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "This meeting room does not allow anonymous calls(%1).")},
    {2999, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Service exception(%1).")},
    {4049, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Call failed due to the party is in call(%1).")},
    {4051, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The other party is not online(%1).")},
    {4053, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The call has been answered by another agent(%1).")},
    {4055, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Join failed, conference is locked(%1).")},
    {4061, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "The calling frequency is too high, please wait a few seconds(%1).")},
    {4067,
     QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Only the company internal users are allowed to join(%1).")},
    {4069, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Only invitees are allowed to join(%1).")},
    {4071, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "No time slice to activate the template(%1).")},
    {4073, QT_TRANSLATE_NOOP(
               "zv_app::views::CMainDlgManager",
               "The number of waiting customers served by this hotline has reached the limit, please try later(%1).")},
    {4075, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The hotline has no agents yet(%1).")},
    {4076, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Hotline has not been activated(%1).")},
    {4079, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The hotline has no online agent yet(%1).")},
    {4082, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Not allowed to join this meeting(%1).")},
    {4083, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Panelist room is full. Please contact the host.")},
    {4084, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                             "The number of attendees has reached the limit of this meeting.")},
    {4092, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "The number of attendees has reached the limit.")},
    {4097, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "No suitable media gateway(%1).")},
};

// Holds the one handler shared by every manager in the process. Being a function-local static, it
// is constructed on first use, so it can be set early without depending on the initialisation
// order of globals. The reference lets the setter assign through it.
CMainDlgManager::PromptHandler &promptHandler()
{
    static CMainDlgManager::PromptHandler handler;
    return handler;
}

// Rebuilds one map from its rows, translating each text with the translators installed at that
// moment. The array arrives as a bare pointer, so count must be its number of elements, not its
// size in bytes. If two rows shared a code, the later one would win, since QMap::insert replaces
// the value.
void fillTable(QMap<int, QString> &table, const ErrorText *rows, size_t count)
{
    // Clearing first drops whatever an earlier fill or a later override left in the map, so a
    // repeated call starts from the rows alone.
    table.clear();
    for (size_t i = 0; i < count; ++i)
        table.insert(rows[i].code, CMainDlgManager::tr(rows[i].text));
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Errors

void CMainDlgManager::setPromptHandler(PromptHandler handler)
{
    // Replaces the handler for all managers at once. Setting an empty one makes showPrompt fall
    // back to the alert.
    promptHandler() = std::move(handler);
}

// Delivers a finished message by up to three routes: the stored last error, the signal, and then
// either the handler or an alert. Only the text is stored and signalled; the title reaches just
// the handler or the alert.
void CMainDlgManager::showPrompt(const QString &title, const QString &text)
{
    // Stored before the signal is emitted, so a directly connected slot that reads the last error
    // already finds this text.
    m_qstrLastErrorMessage = text;
    emit sigShowError(text);
    // A set handler takes the place of the alert entirely. It is tested before hasWidgets, so it
    // is called even when no widgets can be shown.
    if (promptHandler()) {
        promptHandler()(title, text);
        return;
    }
    // With neither a handler nor widgets, the stored text and the signal are the only outcome.
    if (!hasWidgets())
        return;
    AlertDlg::showOkAlert(getActiveMainDlg(), title, text);
}

// Refills the four maps and then adjusts one call text. The maps hold translated strings, so after
// a change of translator this has to run again for the new language to appear. On unfilled maps,
// slotOnError would show nothing for most type 0 errors and only generic texts with the code for
// the server and call types.
void CMainDlgManager::updateErrorMessages()
{
    // The division gives the row count, 18 for this table. It works only while the name refers to
    // the array itself; applied to a pointer it would give a wrong count.
    fillTable(m_mapSdkErrorMsg, kSdkErrors, sizeof kSdkErrors / sizeof kSdkErrors[0]);
    fillTable(m_mapServerErrorMsg, kServerErrors, sizeof kServerErrors / sizeof kServerErrors[0]);
    fillTable(m_mapLoginErrorMsg, kLoginErrors, sizeof kLoginErrors / sizeof kLoginErrors[0]);
    fillTable(m_mapCallErrorMsg, kCallErrors, sizeof kCallErrors / sizeof kCallErrors[0]);
    const helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    // Must follow the fill of the call table, which would otherwise wipe the override. Unless the
    // configuration exists and has the flag on, 4053 reads as a refused P2P call instead of a call
    // answered by another agent; a null configuration counts as flag off.
    if (!(app && app->getSpecificToolbar4Tarn()))
        m_mapCallErrorMsg.insert(4053, tr("Not allowed to P2P call(%1)."));
}

// Handles one engine error from start to finish. The order of the steps matters: code 18 is
// handled before actions are ignored, the second factor signals return before the login is marked
// as failed, and the text is chosen last. Several paths return early without any prompt, mostly
// leaving just a log line.
void CMainDlgManager::slotOnError(zv::engine::ZVError err)
{
    // The status is read once, before anything below changes it. Later branches rely on this
    // earlier value: after onLoggingInFailed has run, a fresh read might no longer tell an account
    // login from an anonymous one.
    const enums::LoginStatus login = CLoginManager::instance()->getLoginStatus();
    const QString action = models::engineText(err.action);
    const int code = err.code;
    // The message and the arguments pass through the redactor before they are logged, as they can
    // carry user data; any new log line with engine text should do the same.
    qInfo() << "type:" << err.type << ", code:" << code << ", action:" << action
            << ", msg:" << helpers::CArgumentRedactor::redact(models::engineText(err.msg));
    // Logs up to five arguments and stops at the first empty one, so an argument after a gap is
    // not logged. The index test comes first to keep the read within the array.
    for (int i = 0; i < 5 && err.args[i][0] != '\0'; ++i)
        qInfo() << "args[" << i << "]:" << helpers::CArgumentRedactor::redact(QString::fromUtf8(err.args[i]));

    // When nobody is signed in, only three kinds of error go further: the end of a call, code 18,
    // and joinConferenceWithLocation. For example, code 8 for the action login with status
    // NotLogin is logged and dropped here.
    const bool signedOut = login == enums::NotLogin || login == enums::LoginFailed;
    if (signedOut && action != QLatin1String("onCallEnd") && code != 18 &&
        action != QLatin1String("joinConferenceWithLocation")) {
        qInfo() << "Do not show the error message for the login status is" << int(login);
        return;
    }
    CCallController *call = CCallController::instance();
    // Tested on the code alone, whatever the error's type. This branch changes the login or the
    // call but does not return, except for the logout prompt below, so the error normally goes on
    // to the later filters.
    if (code == 18) {
        const enums::CallStatus status = call->getCallStatus();
        qInfo() << "ZV_RELOGIN_NEEDED. Current login status:" << int(login) << ", callStatus:" << int(status);
        // In these three states there is no call to leave, so the login can be failed at once. In
        // every other state the call is left first.
        if (status == enums::Idle || status == enums::IncomingInvitation || status == enums::Ended) {
            CLoginManager::instance()->onLoggingInFailed(true);
        } else {
            // The need to log in again is remembered while the call winds down. It is set before
            // leaveConf, so anything that call triggers directly finds the flag already set.
            m_bReloginNeeded = true;
            call->leaveConf();
        }
        // For this action the engine's message is JSON that may say why the login ended. A message
        // that can't be parsed is only logged, and the error continues as an ordinary code 18.
        if (action == QLatin1String("logout")) {
            QJsonParseError parseError;
            const QJsonDocument doc = QJsonDocument::fromJson(models::engineBytes(err.msg), &parseError);
            // A successful parse isn't enough: a valid JSON array has no fields to read, so it is
            // rejected as well.
            if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
                qWarning() << "json parse error";
            } else {
                const QJsonObject object = doc.object();
                const QString deviceName = object.value(QStringLiteral("deviceName")).toString();
                // A missing or non-numeric reasonCode becomes 0 and doesn't match. With 22 the
                // user sees which device took over, and the return prevents a second, general
                // prompt. With another reason, say 5, a type 0 error under LoggedIn is dropped by
                // the filter further down, while under NotLogin it shows the text for code 18.
                if (object.value(QStringLiteral("reasonCode")).toInt(0) == 22) {
                    showPrompt(tr("Account Log-Out"),
                               tr("You have logged in with another device (%1), the current device has been logged "
                                  "out.")
                                   .arg(deviceName));
                    return;
                }
            }
        }
    }
    // Errors of this action never reach the user. The check stands after the code 18 branch, so an
    // invalid login reported by an upload still takes effect.
    if (action == QLatin1String("uploadUserImage"))
        return;
    if (action == QLatin1String("getPeerInfo")) {
        qInfo() << "do not handle error for action:" << action;
        return;
    }
    // A signed-in user is spared background noise. Errors of other types pass the first test
    // untouched and can only be stopped by the second.
    if (login == enums::LoggedIn || login == enums::AnonymousLoggedIn) {
        // Type 0 errors pass only for onCallEnd, joinConference or code 17. So code 17 for
        // setVideoActive goes on to its own text, while code 8 for some other action is just
        // logged.
        if (err.type == 0 && action != QLatin1String("onCallEnd") && action != QLatin1String("joinConference") &&
            code != 17) {
            qInfo() << "Do not handle sdk error, since not onCallEnd and the login status is:" << int(login);
            return;
        }
        // An error from a login attempt that arrives once the user is already logged in is out of
        // date, and showing it would contradict the current state.
        if (action == QLatin1String("login") || action == QLatin1String("loginWithLocation")) {
            qInfo() << "Do not handle message:" << action << ", since the login status is LoggedIn.";
            return;
        }
    }
    // Two server codes ask for a further login step and are not failures. Both return before the
    // block that fails the login, so the attempt stays in progress while the user completes the
    // step.
    if (err.type == 1) {
        // The second argument travels with the signal. Without it there is nothing to pass on, so
        // 1127 falls through to its table row, which says the login failed for lack of a phone
        // number.
        if (code == 1127 && err.args[1][0] != '\0') {
            emit sigTwoFactorAuthentication(QString::fromUtf8(err.args[1]));
            return;
        }
        if (code == 1133) {
            emit sigTwoFactorGraphicAuthentication();
            return;
        }
    }
    // Used twice below: to choose how a failure during login is reported, and to reword server
    // code 1002.
    const bool secondFactorAction =
        action == QLatin1String("getTwoFactorAuthCode") || action == QLatin1String("loginWithTwoFactorAuthCode");
    // While a login is under way, an error that gets this far ends it, whatever its action. The
    // exception is a second factor action: it only emits a signal and leaves the login status
    // alone here, so the code can be tried again.
    if (login == enums::LoggingIn || login == enums::AnonymousLoggingIn) {
        if (secondFactorAction) {
            emit sigTwoFactorAuthFailed();
        } else {
            qInfo() << "Login failed. Current login status:" << int(login);
            // The argument is true for an account login and false for an anonymous one.
            CLoginManager::instance()->onLoggingInFailed(login == enums::LoggingIn);
        }
    }

    // Stays empty when no branch finds a text, and the empty text later means that no prompt is
    // shown.
    QString text;
    const QString codeText = QString::number(code);
    // The type selects the table before the code is looked up, because codes repeat across types.
    // Code 11 is a busy party in type 0 but an unavailable network in type 3.
    switch (err.type) {
    case 0:
        // Code 17 normally says that the server doesn't support the action; for setVideoActive the
        // more specific text wins, so this test must precede the lookup. A code without a row
        // leaves the text empty, unlike the server and call types, which fall back to a generic
        // message.
        if (code == 17 && action == QLatin1String("setVideoActive"))
            text = tr("Switch to video mode failed.");
        else if (m_mapSdkErrorMsg.contains(code))
            text = m_mapSdkErrorMsg.value(code).arg(code, 0, 10, QLatin1Char(' '));
        break;
    case 1:
        // In a second factor step, 1002 is shown as an expired session and not as the table's
        // invalid parameter.
        if (code == 1002 && secondFactorAction) {
            text = tr("Session expired, please login again(%1).").arg(code);
            // The block above only emitted a signal for second factor actions, so the login is
            // failed here; an expired session can't be rescued by entering another code.
            if (login == enums::LoggingIn)
                CLoginManager::instance()->onLoggingInFailed(true);
        } else if (m_mapServerErrorMsg.contains(code)) {
            // These rows need the first argument as well as the code. For 1101 with a first
            // argument of 3, the text ends in "you have 3 opportunities(1101)." Both values go in
            // through one arg call, so a percent sequence inside the engine's argument is not
            // mistaken for the second placeholder.
            const bool twoPlaces = code == 1101 || code == 1124 || code == 1615;
            const QString first = QString::fromUtf8(err.args[0]);
            if (twoPlaces && !first.isEmpty())
                text = m_mapServerErrorMsg.value(code).arg(first, codeText);
            else if (twoPlaces)
                // Without the count or the list the text would show a bare placeholder.
                text = tr("Server error, code: %1").arg(code);
            else
                text = m_mapServerErrorMsg.value(code).arg(code, 0, 10, QLatin1Char(' '));
            // A conference that could not be created would otherwise leave the call in Joining.
            // The call status is read afresh here, and only Joining is changed, so a call in
            // another state is left alone. The message is still shown afterwards.
            if ((code == 1830 || code == 2003) && action == QLatin1String("createConference") &&
                call->getCallStatus() == enums::Joining) {
                qWarning() << "launchConference error call status, change call status to Ended";
                call->setCallStatus(enums::Ended);
            }
        } else {
            // Unlisted server codes still get a message that carries the number.
            text = tr("Server error, code: %1").arg(code);
        }
        break;
    case 2:
        // The table goes first, then the codes worded here, then a general login failure. The
        // texts in these branches are translated on the spot and don't depend on
        // updateErrorMessages.
        if (m_mapLoginErrorMsg.contains(code)) {
            text = m_mapLoginErrorMsg.value(code).arg(code, 0, 10, QLatin1Char(' '));
        } else if (code == 10009) {
            // The same code has a different cause for each kind of login: an anonymous login
            // supplied a meeting ID, an account login a password. The comparison needs the status
            // saved at the start, because the login has already been marked as failed above.
            if (login == enums::AnonymousLoggingIn)
                text = tr("Invalid meeting ID.");
            else if (login == enums::LoggingIn)
                text = tr("Incorrect account or password.");
            else
                text = tr("Failed to log in(%1).").arg(code);
        } else if (code == 11104) {
            text = tr("Incorrect username or password(%1).").arg(code);
        } else if (code == 13103) {
            text = tr("The WeChat account has not yet been bound to any user(%1).").arg(code);
        } else {
            text = tr("Failed to log in(%1).").arg(code);
        }
        break;
    case 3:
        if (m_mapCallErrorMsg.contains(code)) {
            text = m_mapCallErrorMsg.value(code);
            // Some rows, such as 4083 and 4092, have no placeholder, and QString::arg prints a
            // warning when it finds none to replace.
            if (text.contains(QLatin1String("%1")))
                text = text.arg(code, 0, 10, QLatin1Char(' '));
            const helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
            const bool hostOrNetwork = code == 11 || code == 100 || code == 101 || code == 102;
            // With this flag on, the four codes for an ended meeting or a lost network are only
            // logged. The return skips showPrompt altogether, so the stored last error and the
            // signal don't see them either.
            if (hostOrNetwork && app && app->getSpecificToolbar4Tarn()) {
                qInfo() << "SpecificToolbar4Tarn is true, do not show the error:" << code;
                return;
            }
            // A meeting's number leads the message; a person-to-person call has no number to show.
            const bool p2p = call->getPreCallType() == 1 || call->getCallType() == 1;
            // The number is added only when the configuration asks for it and one is known. For
            // number 9001 and code 2013 the text becomes 9001, a line break, then "Meeting room is
            // full(2013)."
            const QString number = call->getConfNumber();
            if (!p2p && app && app->getShowDialingNumber() && !number.isEmpty())
                text = number + QLatin1Char('\n') + text;
        } else if (code == 2015) {
            // Returning here keeps 2015 from getting the generic call error below.
            qInfo() << "Ignore the error code:" << code;
            return;
        } else {
            text = tr("Call error, code: %1").arg(code);
        }
        break;
    default:
        // Both numbers are shown because the code means nothing without its type: type 4 with code
        // 7 gives "Unknown error(4_7)".
        text = tr("Unknown error(%1_%2)").arg(err.type).arg(code);
        break;
    }
    // Reached with an empty text by a type 0 code that has no row, such as 15. Its effects on the
    // login or the call have already happened; only the prompt is skipped.
    if (text.isEmpty()) {
        qInfo() << "Can not show error prompt for the prompt string is empty.";
        return;
    }
    qInfo() << "Show message for SDK error, type:" << err.type << code;
    // Open modal dialogs are closed before the prompt appears, so the two don't pile up. This
    // happens only once a text is certain, so an ignored error doesn't close a dialog the user is
    // working in.
    if (hasWidgets())
        CModualDlgsManager::closeAllModualDlgs(false);
    showPrompt(tr("Prompt"), text);
}

} // namespace views
} // namespace zv_app
