#include "views/home/cmaindlgmanager.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cargumentredactor.h"
#include "helpers/clinguist.h"
#include "helpers/cmeetingframeworkargsparser.h"
#include "helpers/cscreensaver.h"
#include "helpers/curljoinconfargsparser.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "services/cdownloadthread.h"
#include "services/cuploadthread.h"
#include "views/base/alertdlg.h"
#include "views/base/cbasescaledlg.h"
#include "views/base/cuienvironment.h"
#include "views/base/cwidgetutils.h"
#include "views/home/chomedlg.h"
#include "views/home/cinputpasswordwidget.h"
#include "views/home/cjoinconfdisplaynamedlg.h"
#include "views/home/csystemtray.h"
#include "views/login/clogindlg.h"
#include "views/login/cmodualdlgsmanager.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/cvideolayoutconfig.h"
#include "views/settings/ccontainersettingsformwidget.h"
#include "views/settings/csettingsform.h"
#include "views/web/cwebbrowserwrapperform.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zv_app {
namespace views {

using models::CCallController;
using models::CELoginManager;
using models::CLoginManager;
using models::CMeetingFrameWorkArgsParser;
using models::CUrlJoinConfArgsParser;
using models::CZVSdkManager;

namespace {

struct ErrorText
{
    int code;
    const char *text;
};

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
const ErrorText kLoginErrors[] = {
    {10006, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Login failed. Please try again later(%1).")},
    {10007, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid user name or password(%1).")},
    {10008, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager", "Invalid meeting ID(%1).")},
    {13700, QT_TRANSLATE_NOOP("zv_app::views::CMainDlgManager",
                              "Invalid meeting ID or meeting has not started yet, please double check(%1).")},
};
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

CMainDlgManager::PromptHandler &promptHandler()
{
    static CMainDlgManager::PromptHandler handler;
    return handler;
}

bool hasWidgets()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

bool isEmbedded()
{
    return CMeetingFrameWorkArgsParser::instance()->isValid();
}

int osType()
{
    return CUiEnvironment::osType();
}

bool isLinuxDesktopKind()
{
    const int os = osType();
    return os == 2000 || os == 3000 || os == 4000;
}

void restore(QWidget *window)
{
    if (!window->isMinimized())
        return;
    if (window->isMaximized())
        window->showMaximized();
    else if (window->isFullScreen())
        window->showFullScreen();
    else
        window->showNormal();
}

void fillTable(QMap<int, QString> &table, const ErrorText *rows, size_t count)
{
    table.clear();
    for (size_t i = 0; i < count; ++i)
        table.insert(rows[i].code, CMainDlgManager::tr(rows[i].text));
}

} // namespace

CMainDlgManager *CMainDlgManager::instance()
{
    static CMainDlgManager s_instance;
    return &s_instance;
}

CMainDlgManager::CMainDlgManager()
    : m_pScreenSaver(new helpers::CScreenSaver)
{
    qInfo() << "zv_app::views::CMainDlgManager::CMainDlgManager";
    if (helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance())
        m_nRenderMode = config->getEffectiveRenderMode();
    updateErrorMessages();
    CCallController *call = CCallController::instance();
    // The call status and the prompt follow the controller from the start; the other connections wait for the
    // engine (initNormalConnections).
    connect(call, &CCallController::sigCallStatusChanged, this, &CMainDlgManager::slotOnCallStatusChanged);
    connect(call, &CCallController::sigShowPasswordPrompt, this, &CMainDlgManager::showPasswordPrompt);
    connect(call, &CCallController::sigHidePasswordPrompt, this, &CMainDlgManager::hidePasswordPrompt);
    models::IWindowManagerHooks::install(this);
}

CMainDlgManager::~CMainDlgManager()
{
    models::IWindowManagerHooks::uninstall(this);
    // The engine is gone by now: the kept records are only forgotten.
    m_mapFrames.clear();
}

void CMainDlgManager::initConnect()
{
    initErrorConnection();
    initNormalConnections();
}

void CMainDlgManager::initErrorConnection()
{
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        connect(zv, &CZVSdkManager::eventError, this, &CMainDlgManager::slotOnError, Qt::UniqueConnection);
}

void CMainDlgManager::initNormalConnections()
{
    const auto unique = Qt::UniqueConnection;
    CLoginManager *login = CLoginManager::instance();
    connect(login, &CLoginManager::loginStatusChanged, this, &CMainDlgManager::slotOnLoginStatusChanged, unique);
    connect(login, &CLoginManager::sigShowWaiting, this, &CMainDlgManager::slotOnShowWaiting, unique);
    connect(login, &CLoginManager::sigHideWaiting, this, &CMainDlgManager::slotOnHideWaiting, unique);
    connect(login, &CLoginManager::sigWebView2Disabled, this, &CMainDlgManager::slotOnWebView2Disabled, unique);
    CCallController *call = CCallController::instance();
    connect(call, &CCallController::sigShowWaiting, this, &CMainDlgManager::slotOnShowWaiting, unique);
    connect(call, &CCallController::sigHideWaiting, this, &CMainDlgManager::slotOnHideWaiting, unique);
    connect(call, &CCallController::sigBringInputPdWidgetTop, this, &CMainDlgManager::slotBringInputPdWidgetTop,
            unique);
    connect(call, &CCallController::sigContentStreamStatusChanged, this,
            &CMainDlgManager::slotOnContentStreamStatusChanged, unique);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CMainDlgManager::slotOnLanguageChanged, unique);
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        connect(zv, &CZVSdkManager::eventDeliverFrame, this, &CMainDlgManager::slotOnDeliverFrame, unique);
    connectTray();
}

void CMainDlgManager::connectTray()
{
    if (!hasWidgets() || !CSystemTray::isTrayAvailable())
        return;
    CSystemTray *tray = CSystemTray::instance();
    if (!tray)
        return;
    const helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    disconnect(tray, nullptr, this, nullptr);
    if (app && app->getEnableSystemTrayIcon()) {
        connect(tray, &CSystemTray::signal_showWindow, this, &CMainDlgManager::slot_showWindow);
        connect(tray, &CSystemTray::signal_quitApp, this, &CMainDlgManager::slot_quitApp);
        connect(tray, &QSystemTrayIcon::activated, this, &CMainDlgManager::slot_Activated);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Hooks

bool CMainDlgManager::mandatoryUpdateStopsJoin()
{
    CDownloadThread *update = CDownloadThread::instance();
    update->runModal();
    return update->retModal();
}

void CMainDlgManager::closeAllModalDialogs()
{
    if (hasWidgets())
        CModualDlgsManager::closeAllModualDlgs(false);
}

void CMainDlgManager::startLogUpload()
{
    qInfo() << "log upload requested by:" << CCallController::instance()->getUploadLogFromUser();
    CUploadThread::instance()->Tstart();
}

bool CMainDlgManager::layoutCapacity(unsigned int num, bool single, models::LayoutCapacityAnswer &answer)
{
    const helpers::CVideoLayoutConfig *tables = helpers::CVideoLayoutConfig::instance();
    const helpers::LayoutCapacity capacity = tables->getMaxCellsByCount(num, single);
    answer.speakerMaxStreams = static_cast<unsigned int>(qMax(0, capacity.speakerMaxCells));
    answer.galleryMaxStreams = static_cast<unsigned int>(qMax(0, capacity.galleryMaxCells));
    const auto &gallery = helpers::CVideoLayoutConfig::s_galleryLayoutTypes;
    const auto &speaker = helpers::CVideoLayoutConfig::s_speakerLayoutTypes;
    answer.galleryTypes.assign(gallery.begin(),
                               gallery.begin() + qBound(0, capacity.galleryTypeCount, int(gallery.size())));
    answer.speakerTypes.assign(speaker.begin(),
                               speaker.begin() + qBound(0, capacity.speakerTypeCount, int(speaker.size())));
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Windows

QWidget *CMainDlgManager::loginDlg() const
{
    return CLoginDlg::s_pInstance;
}

QWidget *CMainDlgManager::getActiveMainDlg()
{
    QWidget *login = loginDlg();
    if (login && login->isVisible())
        return login;
    if (m_pHomeDlg && m_pHomeDlg->isVisible())
        return m_pHomeDlg;
    CLayoutBackgroundDlg *meeting = CLayoutBackgroundDlg::existingInstance();
    if (meeting && meeting->isVisible())
        return meeting;
    qWarning() << "Failed to get visible dialog, so CHomeDlg as the visible one";
    if (m_pHomeDlg)
        return m_pHomeDlg;
    // Until the home window exists, the login window stands in for it.
    return login;
}

void CMainDlgManager::bringForward(QWidget *window, bool bActivate)
{
    if (bActivate) {
        if (isEmbedded())
            CWidgetUtils::toActiveWindowWin32(window);
        else
            window->activateWindow();
    } else if (isEmbedded()) {
        CWidgetUtils::toActiveWindowWin32(window);
    }
}

void CMainDlgManager::updateMainDlgVisibility(bool bActivate)
{
    const enums::LoginStatus login = CLoginManager::instance()->getLoginStatus();
    CCallController *call = CCallController::instance();
    const bool inConf = call->isInConference();
    const int content = call->getContentStreamStatus();
    const bool embedded = isEmbedded();
    const bool anonymous = login == enums::AnonymousLoggedIn || login == enums::AnonymousLoggingIn;
    const bool signedOut = login == enums::NotLogin || login == enums::LoggingIn || login == enums::LoginFailed;
    const bool showLogin = (signedOut || (anonymous && !inConf)) && !embedded;
    const bool showHome = login == enums::LoggedIn && !inConf && !embedded;
    const bool showMeeting = inConf && content != structs::ContentStreamStatus_SendingContentStarted;
    const bool screenDrawing = inConf && content == structs::ContentStreamStatus_SendingContentStarted;
    const bool sendWhiteBoard = inConf && content == structs::ContentStreamStatus_SendingWhiteBoardStarted;
    qInfo() << "bShowLoginDlg:" << showLogin << ", bShowHomeDlg:" << showHome
            << ", bShowPeopleLayoutDlg:" << showMeeting << ", bShowScreenDrawing:" << screenDrawing << "bSendWhiteBoard"
            << sendWhiteBoard;
    if (m_pScreenSaver) {
        if (inConf)
            m_pScreenSaver->disableScreenSaver();
        else
            m_pScreenSaver->enableScreenSaver();
    }
    if (!hasWidgets()) {
        emit sigActiveMainDlgChanged();
        return;
    }
    const bool linuxKind = isLinuxDesktopKind();
    QScreen *savedScreen = nullptr;
    auto remember = [&savedScreen](QWidget *window) {
        if (auto *scaled = qobject_cast<CBaseScaleDlg *>(window))
            savedScreen = scaled->getDisplayScreen();
        else if (window->windowHandle())
            savedScreen = window->windowHandle()->screen();
    };
    bool loginShown = false, homeShown = false, meetingShown = false;

    if (QWidget *loginWindow = loginDlg()) {
        if (showLogin) {
            if (loginWindow->isVisible()) {
                if (bActivate) {
                    restore(loginWindow);
                    loginWindow->activateWindow();
                }
            } else {
                loginWindow->show();
                if (bActivate)
                    loginWindow->activateWindow();
                if (linuxKind)
                    loginWindow->activateWindow();
                loginShown = true;
            }
        } else if (loginWindow->isVisible()) {
            remember(loginWindow);
            loginWindow->hide();
        }
    }

    if (QWidget *home = m_pHomeDlg) {
        if (showHome) {
            if (home->isVisible()) {
                if (bActivate) {
                    restore(home);
                    home->activateWindow();
                }
            } else {
                home->show();
                if (bActivate)
                    home->activateWindow();
                if (linuxKind)
                    home->activateWindow();
                homeShown = true;
            }
        } else if (home->isVisible()) {
            remember(home);
            home->hide();
        }
    }

    // The meeting window exists from the first call on, so that it follows the call from its first status.
    CLayoutBackgroundDlg *meeting =
        showMeeting ? CLayoutBackgroundDlg::instance() : CLayoutBackgroundDlg::existingInstance();
    if (meeting) {
        if (!showMeeting || sendWhiteBoard) {
            if (meeting->isVisible()) {
                remember(meeting);
                meeting->hide();
            }
        } else if (meeting->isVisible()) {
            if (bActivate) {
                restore(meeting);
                bringForward(meeting, true);
            }
        } else {
            CModualDlgsManager::closeAllModualDlgs(false);
            if (savedScreen && !meeting->isMaximized() && !meeting->isFullScreen()) {
                meeting->winId();
                if (meeting->windowHandle())
                    meeting->windowHandle()->setScreen(savedScreen);
                meeting->show();
                meeting->move(savedScreen->geometry().topLeft());
            } else {
                meeting->show();
            }
            bringForward(meeting, bActivate);
            if (meeting->isFullScreen())
                meeting->slotOnWinFullScreenExit();
            if (linuxKind) {
                meeting->activateWindow();
                meeting->show();
            }
            if (meeting->isMinimized() && !(m_pHomeDlg && m_pHomeDlg->isMinimized()))
                meeting->showNormal();
            meetingShown = true;
        }
    }

    auto placeOn = [](CBaseScaleDlg *window, QScreen *screen) {
        window->winId();
        if (window->windowHandle())
            window->windowHandle()->setScreen(screen);
        window->centerWindowOnScreen();
        window->setScreenChanged();
        window->centerWindowOnScreen();
    };
    // Without a login window (a program that never built one) the sign-out still ends the relogin demand.
    if (loginShown || (showLogin && !loginDlg())) {
        if (savedScreen && loginShown) {
            if (auto *scaled = qobject_cast<CBaseScaleDlg *>(loginDlg()))
                placeOn(scaled, savedScreen);
        }
        if (m_bReloginNeeded) {
            m_bReloginNeeded = false;
            if (m_mapSdkErrorMsg.contains(18)) {
                CModualDlgsManager::closeAllModualDlgs(false);
                showPrompt(tr("Prompt"), m_mapSdkErrorMsg.value(18).arg(18));
            } else {
                qInfo() << "Not found prompt for relogin";
            }
        }
    } else if (homeShown && savedScreen) {
        if (auto *scaled = qobject_cast<CBaseScaleDlg *>(m_pHomeDlg.data()))
            placeOn(scaled, savedScreen);
    } else if (meetingShown && savedScreen && !meeting->isFullScreen()) {
        if (meeting->isMaximized()) {
            meeting->slotOnWinRestore();
            meeting->m_bCenterWinFromMaxToNormal = true;
        }
        placeOn(meeting, savedScreen);
        helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
        if (config && config->getFullScreenOnCallConnected()) {
            meeting->m_bCenterWinFromMaxToNormal = false;
            meeting->switchToFullScreen();
        } else {
            QPointer<CLayoutBackgroundDlg> target(meeting);
            QTimer::singleShot(0, meeting, [target]() {
                if (target)
                    target->setProperSizeOnCurrentScreen();
            });
        }
    } else if (meetingShown) {
        helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
        if (config && config->getFullScreenOnCallConnected() &&
            CCallController::instance()->getCallStatus() == enums::Connected)
            meeting->switchToFullScreen();
    }
    emit sigActiveMainDlgChanged();
}

void CMainDlgManager::setHomeDlg(QWidget *home)
{
    if (m_pHomeDlg)
        disconnect(m_pHomeDlg, nullptr, this, nullptr);
    m_pHomeDlg = home;
    if (auto *homeDlg = qobject_cast<CHomeDlg *>(home))
        connect(homeDlg, &CHomeDlg::sigClose, this, &CMainDlgManager::slotMainDlgClose);
}

void CMainDlgManager::slotOnLoginStatusChanged(enums::LoginStatus loginStatus)
{
    qInfo() << "loginStatus:" << int(loginStatus);
    CHomeDlg *home = qobject_cast<CHomeDlg *>(m_pHomeDlg.data());
    if (home && (loginStatus == enums::LoggedIn || loginStatus == enums::AnonymousLoggedIn))
        home->updateBrowserRelated();
    if (home && loginStatus != enums::LoggedIn &&
        (loginStatus == enums::AnonymousLoggedIn || loginStatus == enums::AnonymousLoggingIn))
        home->releaseWebPages();
    if (loginStatus == enums::LoggedIn) {
        if (home) {
            home->releaseWebPages();
            if (!CLoginManager::instance()->isWebView2Enabled())
                CWebBrowserWrapperForm::clearWebDiskCache(false);
            home->updateWebPages();
        }
        updateMainDlgVisibility(false);
        execUrlJoinConfInLoginStatus(CUrlJoinConfArgsParser::instance()->getUrlJoinConfType());
        return;
    }
    updateMainDlgVisibility(false);
    CCallController *call = CCallController::instance();
    if (call->getCallStatus() == enums::IncomingCall || call->getCallStatus() == enums::IncomingInvitation) {
        qWarning() << "Improper call status, change call status to Idle";
        call->setCallStatus(enums::Idle);
    }
}

void CMainDlgManager::slotOnCallStatusChanged(enums::CallStatus callStatus)
{
    const enums::CallStatus previous = CCallController::instance()->getPreCallStatus();
    if ((previous == enums::Connected && callStatus != enums::Connected) ||
        (previous == enums::P2pConnecting && callStatus == enums::Ended))
        releaseKeptFrames();
    // Frames that went out before the call connected (a local preview of a failed join) go back too.
    if ((callStatus == enums::Ended || callStatus == enums::Idle) && !m_mapFrames.isEmpty())
        releaseKeptFrames();
    if (m_bReloginNeeded && !m_bExitStarted &&
        (callStatus == enums::Idle || callStatus == enums::IncomingInvitation || callStatus == enums::Ended) &&
        CLoginManager::instance()->getLoginStatus() == enums::LoggedIn) {
        qInfo() << "Not in a call and relogin needed";
        CLoginManager::instance()->onLoggingInFailed(true);
        return;
    }
    updateMainDlgVisibility(false);
}

void CMainDlgManager::slotOnContentStreamStatusChanged(structs::CContentStreamInfo contentStreamInfo)
{
    Q_UNUSED(contentStreamInfo)
    updateMainDlgVisibility(false);
}

void CMainDlgManager::slotOnLanguageChanged()
{
    updateErrorMessages();
}

void CMainDlgManager::slotOnWebView2Disabled()
{
    qInfo() << "webview2 disabled, recreate home browser widgets with Qt WebEngine";
    if (auto *home = qobject_cast<CHomeDlg *>(m_pHomeDlg.data()))
        home->updateBrowserRelated();
}

void CMainDlgManager::slotOnShowWaiting()
{
    if (!hasWidgets())
        return;
    QWidget *login = loginDlg();
    if (login && login->isVisible()) {
        if (auto *scaled = qobject_cast<CBaseScaleDlg *>(login))
            scaled->showWaitingDlg(scaled->x(), scaled->y(), scaled->width(), scaled->height());
        return;
    }
    if (m_pHomeDlg && m_pHomeDlg->isVisible()) {
        if (auto *home = qobject_cast<CHomeDlg *>(m_pHomeDlg.data()))
            home->showWaitingDlg();
        else if (auto *scaled = qobject_cast<CBaseScaleDlg *>(m_pHomeDlg.data()))
            scaled->showWaitingDlg(scaled->x(), scaled->y(), scaled->width(), scaled->height());
        return;
    }
    // Once the call is over the meeting window is on its way out: its overlay would outlive it.
    CLayoutBackgroundDlg *meeting = CLayoutBackgroundDlg::existingInstance();
    if (meeting && meeting->isVisible() && CCallController::instance()->isInConference())
        meeting->showWaitingDlg();
}

void CMainDlgManager::slotOnHideWaiting()
{
    if (auto *scaled = qobject_cast<CBaseScaleDlg *>(loginDlg()))
        scaled->hideWaitingDlg();
    if (auto *scaled = qobject_cast<CBaseScaleDlg *>(m_pHomeDlg.data()))
        scaled->hideWaitingDlg();
    if (CLayoutBackgroundDlg *meeting = CLayoutBackgroundDlg::existingInstance())
        meeting->hideWaitingDlg();
}

CInputPasswordWidget *CMainDlgManager::passwordPrompt()
{
    if (!m_pInputPdWidget && hasWidgets()) {
        m_pInputPdWidget = new CInputPasswordWidget(nullptr);
        CCallController *call = CCallController::instance();
        connect(m_pInputPdWidget, &CInputPasswordWidget::sigClickedCloseBtn, call, &CCallController::slotOnPdCloseBtn);
        connect(m_pInputPdWidget, &CInputPasswordWidget::sigClickedSureBtn, call, &CCallController::slotOnpdSureBtn);
    }
    return m_pInputPdWidget;
}

void CMainDlgManager::showPasswordPrompt()
{
    if (CInputPasswordWidget *prompt = passwordPrompt()) {
        prompt->show();
        prompt->raise();
        prompt->activateWindow();
    }
}

void CMainDlgManager::hidePasswordPrompt()
{
    if (m_pInputPdWidget)
        m_pInputPdWidget->hide();
}

void CMainDlgManager::slotBringInputPdWidgetTop()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && QByteArray(modal->metaObject()->className()) == "zv_app::views::CInputPasswordWidget")
        CWidgetUtils::toActiveWindowWin32(modal);
}

void CMainDlgManager::showSettingWindow()
{
    qInfo() << "zv_app::views::CMainDlgManager::showSettingWindow";
    if (m_pSettingWindow && m_pSettingWindow->isVisible()) {
        CWidgetUtils::toActiveWindowWin32(m_pSettingWindow);
        return;
    }
    if (!m_pSettingWindow) {
        m_pSettingWindow = new views::CContainerSettingsFormWidget(nullptr);
        m_pSettingWindow->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        m_pSettingWindow->setAttribute(Qt::WA_DeleteOnClose);
        // Outside a meeting the settings window blocks the other windows.
        if (!CCallController::instance()->isInConference())
            m_pSettingWindow->setWindowModality(Qt::ApplicationModal);
    }
    m_pSettingWindow->show();
    QTimer::singleShot(50, this, &CMainDlgManager::bringInMeetingWindowTop);
}

void CMainDlgManager::showSettingPage(int page)
{
    showSettingWindow();
    if (auto *window = qobject_cast<views::CContainerSettingsFormWidget *>(m_pSettingWindow.data()))
        window->setCurrentPage(page);
}

void CMainDlgManager::bringInMeetingWindowTop()
{
    qInfo() << "zv_app::views::CMainDlgManager::bringInMeetingWindowTop";
    if (CCallController::instance()->isInConference())
        updateMainDlgVisibility(true);
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    const QByteArray className = modal->metaObject()->className();
    if (className == "zv_app::views::CContainerSettingsFormWidget" ||
        className == "zv_app::views::CInputPasswordWidget" || modal == m_pSettingWindow)
        CWidgetUtils::toActiveWindowWin32(modal);
}

void CMainDlgManager::slot_showWindow()
{
    updateMainDlgVisibility(true);
}

void CMainDlgManager::slot_Activated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger)
        updateMainDlgVisibility(true);
}

void CMainDlgManager::slot_quitApp()
{
    CSystemTray *tray = CSystemTray::existingInstance();
    if (tray && tray->isInConference()) {
        // Closing the meeting window asks whether to leave.
        if (CLayoutBackgroundDlg *meeting = CLayoutBackgroundDlg::existingInstance())
            meeting->close();
        return;
    }
    slotMainDlgClose();
}

// ---------------------------------------------------------------------------------------------------------------
// Errors

void CMainDlgManager::setPromptHandler(PromptHandler handler)
{
    promptHandler() = std::move(handler);
}

void CMainDlgManager::showPrompt(const QString &title, const QString &text)
{
    m_qstrLastErrorMessage = text;
    emit sigShowError(text);
    if (promptHandler()) {
        promptHandler()(title, text);
        return;
    }
    if (!hasWidgets())
        return;
    AlertDlg::showOkAlert(getActiveMainDlg(), title, text);
}

void CMainDlgManager::updateErrorMessages()
{
    fillTable(m_mapSdkErrorMsg, kSdkErrors, sizeof kSdkErrors / sizeof kSdkErrors[0]);
    fillTable(m_mapServerErrorMsg, kServerErrors, sizeof kServerErrors / sizeof kServerErrors[0]);
    fillTable(m_mapLoginErrorMsg, kLoginErrors, sizeof kLoginErrors / sizeof kLoginErrors[0]);
    fillTable(m_mapCallErrorMsg, kCallErrors, sizeof kCallErrors / sizeof kCallErrors[0]);
    const helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (!(app && app->getSpecificToolbar4Tarn()))
        m_mapCallErrorMsg.insert(4053, tr("Not allowed to P2P call(%1)."));
}

void CMainDlgManager::slotOnError(zv::engine::ZVError err)
{
    const enums::LoginStatus login = CLoginManager::instance()->getLoginStatus();
    const QString action = QString::fromUtf8(err.action);
    const int code = err.code;
    qInfo() << "type:" << err.type << ", code:" << code << ", action:" << action
            << ", msg:" << helpers::CArgumentRedactor::redact(QString::fromUtf8(err.msg));
    for (int i = 0; i < 5 && err.args[i][0] != '\0'; ++i)
        qInfo() << "args[" << i << "]:" << helpers::CArgumentRedactor::redact(QString::fromUtf8(err.args[i]));

    const bool signedOut = login == enums::NotLogin || login == enums::LoginFailed;
    if (signedOut && action != QLatin1String("onCallEnd") && code != 18 &&
        action != QLatin1String("joinConferenceWithLocation")) {
        qInfo() << "Do not show the error message for the login status is" << int(login);
        return;
    }
    CCallController *call = CCallController::instance();
    if (code == 18) {
        const enums::CallStatus status = call->getCallStatus();
        qInfo() << "ZV_RELOGIN_NEEDED. Current login status:" << int(login) << ", callStatus:" << int(status);
        if (status == enums::Idle || status == enums::IncomingInvitation || status == enums::Ended) {
            CLoginManager::instance()->onLoggingInFailed(true);
        } else {
            m_bReloginNeeded = true;
            call->leaveConf();
        }
        if (action == QLatin1String("logout")) {
            QJsonParseError parseError;
            const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(err.msg), &parseError);
            if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
                qWarning() << "json parse error";
            } else {
                const QJsonObject object = doc.object();
                const QString deviceName = object.value(QStringLiteral("deviceName")).toString();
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
    if (action == QLatin1String("uploadUserImage"))
        return;
    if (action == QLatin1String("getPeerInfo")) {
        qInfo() << "do not handle error for action:" << action;
        return;
    }
    if (login == enums::LoggedIn || login == enums::AnonymousLoggedIn) {
        if (err.type == 0 && action != QLatin1String("onCallEnd") && action != QLatin1String("joinConference") &&
            code != 17) {
            qInfo() << "Do not handle sdk error, since not onCallEnd and the login status is:" << int(login);
            return;
        }
        if (action == QLatin1String("login") || action == QLatin1String("loginWithLocation")) {
            qInfo() << "Do not handle message:" << action << ", since the login status is LoggedIn.";
            return;
        }
    }
    if (err.type == 1) {
        if (code == 1127 && err.args[1][0] != '\0') {
            emit sigTwoFactorAuthentication(QString::fromUtf8(err.args[1]));
            return;
        }
        if (code == 1133) {
            emit sigTwoFactorGraphicAuthentication();
            return;
        }
    }
    const bool secondFactorAction =
        action == QLatin1String("getTwoFactorAuthCode") || action == QLatin1String("loginWithTwoFactorAuthCode");
    if (login == enums::LoggingIn || login == enums::AnonymousLoggingIn) {
        if (secondFactorAction) {
            emit sigTwoFactorAuthFailed();
        } else {
            qInfo() << "Login failed. Current login status:" << int(login);
            CLoginManager::instance()->onLoggingInFailed(login == enums::LoggingIn);
        }
    }

    QString text;
    const QString codeText = QString::number(code);
    switch (err.type) {
    case 0:
        if (code == 17 && action == QLatin1String("setVideoActive"))
            text = tr("Switch to video mode failed.");
        else if (m_mapSdkErrorMsg.contains(code))
            text = m_mapSdkErrorMsg.value(code).arg(code, 0, 10, QLatin1Char(' '));
        break;
    case 1:
        if (code == 1002 && secondFactorAction) {
            text = tr("Session expired, please login again(%1).").arg(code);
            if (login == enums::LoggingIn)
                CLoginManager::instance()->onLoggingInFailed(true);
        } else if (m_mapServerErrorMsg.contains(code)) {
            const bool twoPlaces = code == 1101 || code == 1124 || code == 1615;
            const QString first = QString::fromUtf8(err.args[0]);
            if (twoPlaces && !first.isEmpty())
                text = m_mapServerErrorMsg.value(code).arg(first, codeText);
            else if (twoPlaces)
                // Without the count or the list the text would show a bare placeholder.
                text = tr("Server error, code: %1").arg(code);
            else
                text = m_mapServerErrorMsg.value(code).arg(code, 0, 10, QLatin1Char(' '));
            if ((code == 1830 || code == 2003) && action == QLatin1String("createConference") &&
                call->getCallStatus() == enums::Joining) {
                qWarning() << "launchConference error call status, change call status to Ended";
                call->setCallStatus(enums::Ended);
            }
        } else {
            text = tr("Server error, code: %1").arg(code);
        }
        break;
    case 2:
        if (m_mapLoginErrorMsg.contains(code)) {
            text = m_mapLoginErrorMsg.value(code).arg(code, 0, 10, QLatin1Char(' '));
        } else if (code == 10009) {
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
            if (text.contains(QLatin1String("%1")))
                text = text.arg(code, 0, 10, QLatin1Char(' '));
            const helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
            const bool hostOrNetwork = code == 11 || code == 100 || code == 101 || code == 102;
            if (hostOrNetwork && app && app->getSpecificToolbar4Tarn()) {
                qInfo() << "SpecificToolbar4Tarn is true, do not show the error:" << code;
                return;
            }
            // A meeting's number leads the message; a person-to-person call has no number to show.
            const bool p2p = call->getPreCallType() == 1 || call->getCallType() == 1;
            const QString number = call->getConfNumber();
            if (!p2p && app && app->getShowDialingNumber() && !number.isEmpty())
                text = number + QLatin1Char('\n') + text;
        } else if (code == 2015) {
            qInfo() << "Ignore the error code:" << code;
            return;
        } else {
            text = tr("Call error, code: %1").arg(code);
        }
        break;
    default:
        text = tr("Unknown error(%1_%2)").arg(err.type).arg(code);
        break;
    }
    if (text.isEmpty()) {
        qInfo() << "Can not show error prompt for the prompt string is empty.";
        return;
    }
    qInfo() << "Show message for SDK error, type:" << err.type << code;
    if (hasWidgets())
        CModualDlgsManager::closeAllModualDlgs(false);
    showPrompt(tr("Prompt"), text);
}

// ---------------------------------------------------------------------------------------------------------------
// Frames

int CMainDlgManager::frameKey(const zv::engine::ZVFrame &frame)
{
    if (!frame.isRemote)
        return kLocalVideoKey;
    if (frame.streamType == zv::engine::ZV_STREAM_CONTENT)
        return kRemoteContentKey;
    return frame.streamIndex;
}

void CMainDlgManager::slotOnDeliverFrame(zv::engine::ZVFrame frame)
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance())
        m_nRenderMode = config->m_iEffectiveRenderMode;
    const bool gpu = m_nRenderMode >= 2 && m_nRenderMode <= 4;
    const enums::CallStatus status = CCallController::instance()->getCallStatus();
    // Frames queued before the call ended are not kept: nothing would hand them back.
    const bool callRunning = status != enums::Ended && status != enums::Idle;
    if (!gpu || m_bReleased || !callRunning) {
        // The renderer converts the frame during the emission; it goes back right after.
        emit sigDeliverFrame(frame);
        if (zv)
            zv->releaseFrame(frame);
        return;
    }
    const int key = frameKey(frame);
    auto it = m_mapFrames.find(key);
    if (it == m_mapFrames.end()) {
        m_mapFrames.insert(key, frame);
    } else {
        zv::engine::ZVFrame old = it.value();
        it.value() = frame;
        if (zv)
            zv->releaseFrame(old);
    }
    emit sigDeliverFrame(frame);
}

void CMainDlgManager::releaseKeptFrames()
{
    qInfo() << "Call ended, release frames, size:" << m_mapFrames.size();
    CZVSdkManager *zv = CZVSdkManager::instance();
    while (!m_mapFrames.isEmpty()) {
        const int key = m_mapFrames.firstKey();
        zv::engine::ZVFrame frame = m_mapFrames.first();
        qInfo() << "release:" << key << ", remote:" << frame.isRemote;
        if (zv)
            zv->releaseFrame(frame);
        qInfo() << "release done";
        m_mapFrames.remove(key);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Second instance and links

void CMainDlgManager::slotOnReceiveDuplicatedAppMessageById(int instanceId, QByteArray message)
{
    qInfo() << "instanceId:" << instanceId
            << ", message:" << helpers::CArgumentRedactor::redact(QString::fromUtf8(message));
    slotOnReceiveDuplicatedAppMessage(QString::fromUtf8(message));
}

void CMainDlgManager::slotOnReceiveDuplicatedAppMessage(QString qstrMsg)
{
    qInfo() << "qstrMsg:" << helpers::CArgumentRedactor::redact(qstrMsg);
    QWidget *active = hasWidgets() ? getActiveMainDlg() : nullptr;
    if (!CLoginManager::instance()->isSdkInitialized()) {
        qInfo() << "sdk init is not finished, so only need to activate login window";
        if (active) {
            active->activateWindow();
            active->raise();
        }
        emit sigActivated();
        return;
    }
    CSystemTray *tray = CSystemTray::existingInstance();
    if (CZVSdkManager::instance() && tray && tray->isVisible())
        slot_showWindow();
    if (hasWidgets())
        active = getActiveMainDlg();
    if (active) {
        active->activateWindow();
        const Qt::WindowStates state = active->windowState();
        active->setWindowState(Qt::WindowMinimized);
        active->setWindowState(state & Qt::WindowMaximized ? (Qt::WindowMaximized | Qt::WindowActive)
                                                           : Qt::WindowActive);
        active->activateWindow();
        active->raise();
    }
    qInfo() << "handle msg";
    emit sigActivated();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (qstrMsg == QLatin1String("Activate")) {
        if (config && config->getIsConfRunning())
            showPrompt(QObject::tr("Prompt"), QObject::tr("Another meeting is running on the application."));
        qInfo() << "Only activate the app";
        return;
    }
    qInfo() << "Not only activate";
    CUrlJoinConfArgsParser *parser = CUrlJoinConfArgsParser::instance();
    if (!parser->parse(qstrMsg.toUtf8().constData())) {
        qInfo() << "Invalid url join conf";
        return;
    }
    const int type = parser->getUrlJoinConfType();
    qInfo() << "joinConfType:" << type;
    if (type == 0) {
        parser->clear();
        return;
    }
    CLoginManager *login = CLoginManager::instance();
    const enums::LoginStatus status = login->getLoginStatus();
    if (status == enums::LoggedIn || status == enums::AnonymousLoggedIn) {
        const QString current = config ? config->getServerAddress() : QString();
        const QString configDeployId = config ? config->getDeployId() : QString();
        qInfo() << "url address:" << parser->m_qstrServerAddress << ", current address:" << current
                << ", url deploy id:" << parser->m_qstrDeployId << ", config deploy id:" << configDeployId;
        const bool same =
            parser->m_qstrServerAddress == current || (status == enums::LoggedIn && !parser->m_qstrDeployId.isEmpty() &&
                                                       parser->m_qstrDeployId == configDeployId);
        if (!same) {
            qInfo() << "Logout and prepare to call with url server address";
            CCallController *call = CCallController::instance();
            // An anonymous guest still in a meeting leaves it before the sign-out, or the link's join would start
            // while the first call runs.
            if (status == enums::AnonymousLoggedIn &&
                (call->isInConference() || call->getCallStatus() == enums::Joining))
                call->leaveConf();
            login->logout();
            return;
        }
        if (config && config->getIsConfRunning()) {
            qInfo() << "Same address and there is a running conf";
            parser->clear();
            return;
        }
        execUrlJoinConfInLoginStatus(type);
        return;
    }
    if (status == enums::LoggingIn || status == enums::AnonymousLoggingIn) {
        qInfo() << "Invalid login status:" << int(status);
        parser->clear();
        return;
    }
    qInfo() << "confType:" << parser->m_confType << ", authType:" << parser->m_authType;
    if (!(parser->m_confType == 7 && parser->m_authType == 1))
        execUrlJoinConfInUnloginStatus(type);
}

void CMainDlgManager::execUrlJoinConfInLoginStatus(int type)
{
    qInfo() << "UrlJoinConfType:" << type;
    if (type == 0)
        return;
    CUrlJoinConfArgsParser *parser = CUrlJoinConfArgsParser::instance();
    CCallController *call = CCallController::instance();
    if (type == 3 || type == 4) {
        qInfo() << "Contact p2p join conf";
        call->setMicAndCameraStatus();
        call->joinConf(type == 3 ? parser->m_qstrContactId : parser->m_qstrContactAlias, parser->m_qstrContactName,
                       parser->m_qstrPassword, 1, type == 3 ? 1 : 2);
    } else if (!parser->m_qstrConfId.isEmpty()) {
        call->setMicAndCameraStatus();
        call->joinConf(parser->m_qstrConfId, CLoginManager::instance()->getDisplayName(), parser->m_qstrPassword, 0, 1);
    } else if (parser->m_qstrConfAlias.isEmpty()) {
        qWarning() << "Both conf id and alias are empty";
    } else {
        call->setMicAndCameraStatus();
        call->joinConf(parser->m_qstrConfAlias, CLoginManager::instance()->getDisplayName(), parser->m_qstrPassword, 0,
                       2);
    }
    parser->clear();
}

bool CMainDlgManager::p2pCall(const QString &qstrUserId, const QString &qstrDisplayName)
{
    bool numeric = false;
    const qulonglong id = qstrUserId.trimmed().toULongLong(&numeric);
    if (!numeric || id == 0) {
        // Without a user id the engine would be asked to call "0".
        qWarning() << "p2p call refused, no numeric user id:" << qstrUserId;
        showPrompt(tr("Prompt"), tr("This contact can not be called: no user ID."));
        return false;
    }
    CCallController *call = CCallController::instance();
    call->setP2pName(qstrDisplayName);
    call->setMicAndCameraStatus();
    call->joinConf(QString::number(id), qstrDisplayName, QString(), 1, 1);
    return true;
}

QString CMainDlgManager::acceptedLinkDisplayName(const QString &name)
{
    static const QRegularExpression rule(QStringLiteral("^([^\"<>%]){1,32}$"));
    if (rule.match(name).hasMatch())
        return name;
    if (!name.isEmpty())
        qWarning() << "The link's display name does not pass the name rule; it is not used";
    return QString();
}

void CMainDlgManager::execUrlJoinConfInUnloginStatus(int type)
{
    qInfo() << "zv_app::views::CMainDlgManager::execUrlJoinConfInUnloginStatus, type:" << type;
    CUrlJoinConfArgsParser *parser = CUrlJoinConfArgsParser::instance();
    CLoginManager *login = CLoginManager::instance();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    const QString protocol = parser->m_qstrServerProtocol;
    switch (type) {
    case 1:
    case 2: {
        if (m_pJoinConfDisplayNameDlg) {
            qInfo() << "There is display name to input for another conference.";
            return;
        }
        bool https = protocol == QLatin1String("https");
        // A link never quietly turns the stored server's https into http.
        if (!https && config && config->getUseHttps() && parser->m_qstrServerAddress == config->getServerAddress()) {
            qWarning() << "The link asks for http on a server stored with https; https is kept";
            https = true;
        }
        const QString number = type == 1 ? parser->m_qstrConfId : parser->m_qstrConfAlias;
        const QString server = parser->m_qstrServerAddress;
        const int port = parser->m_iServerPort;
        const QString password = parser->m_qstrPassword;
        const int nameType = type == 1 ? 1 : 2;
        const QString linkName = acceptedLinkDisplayName(parser->m_qstrDisplayName);
        if (parser->m_bQuickMode || !parser->m_bShowPromptDialog) {
            if (!linkName.isEmpty() && config)
                config->setDisplayName(linkName);
            const bool cameraOn = !(config && config->getDisableCameraOnJoinConfInGeneral());
            const bool micOn = !(config && config->getDisableMicOnJoinConfInGeneral());
            qInfo() << "joinConfType:" << type;
            login->anonymousJoinConference(https, server, port, number, password, cameraOn, micOn, nameType);
            qInfo() << "clear url join conf data and close";
            parser->clear();
            return;
        }
        if (!hasWidgets())
            return;
        // The dialog joins with what the link holds; the https kept above goes with it.
        if (https)
            parser->m_qstrServerProtocol = QStringLiteral("https");
        auto *dialog = new CJoinConfDisplayNameDlg(linkName, getActiveMainDlg());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        m_pJoinConfDisplayNameDlg = dialog;
        connect(dialog, &CJoinConfDisplayNameDlg::sigClose, this, &CMainDlgManager::slotOnJoinConfDisplayNameDlgClose);
        connect(dialog, &QObject::destroyed, this, &CMainDlgManager::slotOnJoinConfDisplayNameDlgClose);
        dialog->show();
        dialog->activateWindow();
        qInfo() << "m_pJoinConfDisplayNameDlg shown";
        return;
    }
    case 3:
    case 4:
        login->urlContactModeLogin();
        return;
    case 5:
        login->loginByExternalToken(parser->m_qstrServerAddress, protocol, parser->m_iServerPort, parser->m_qstrToken);
        return;
    case 6:
        login->loginByIamToken(parser->m_qstrServerAddress, protocol, parser->m_iServerPort, parser->m_qstrIamToken);
        return;
    case 7:
        login->loginByAccountToken(parser->m_qstrServerAddress, protocol, parser->m_iServerPort, parser->m_qstrAccount,
                                   parser->m_qstrToken);
        return;
    default:
        return;
    }
}

void CMainDlgManager::slotOnJoinConfDisplayNameDlgClose()
{
    if (m_pJoinConfDisplayNameDlg)
        disconnect(m_pJoinConfDisplayNameDlg, nullptr, this, nullptr);
    m_pJoinConfDisplayNameDlg = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Exit

void CMainDlgManager::slotMainDlgClose()
{
    exitApp();
}

void CMainDlgManager::exitApp()
{
    qInfo() << "zv_app::views::CMainDlgManager::exitApp";
    if (m_bReleased)
        return;
    closeAllModalDialogs();
    QTimer::singleShot(0, this, [this]() {
        if (m_bReleased)
            return;
        CCallController *call = CCallController::instance();
        const enums::CallStatus status = call->getCallStatus();
        // Any call the engine knows of ends before the engine goes: joining, calling and ringing included.
        if (status != enums::Idle && status != enums::Ended && !(m_bExitStarted && call->leaveConfThread())) {
            if (status == enums::IncomingCall || status == enums::IncomingInvitation)
                call->declineIncommingCall(call->getConfNumber());
            call->leaveConf();
        }
        m_bExitStarted = true;
        if (CLoginManager::instance()->getLoginStatus() != enums::LoggedIn) {
            releaseResourceAfterLogoutAndExit();
            return;
        }
        if (m_pLogoutThread)
            return;
        slotOnShowWaiting();
        CZVSdkManager *zv = CZVSdkManager::instance();
        QPointer<CMainDlgManager> self(this);
        m_pLogoutThread = QThread::create([self, zv]() {
            qInfo() << "logout in thread:" << QThread::currentThreadId();
            if (zv)
                zv->logout();
            const bool interrupted = QThread::currentThread()->isInterruptionRequested();
            qInfo() << "logout done, isInterruptionRequested:" << interrupted
                    << ", thread id:" << QThread::currentThreadId();
            if (interrupted || !self) {
                QThread::currentThread()->deleteLater();
                return;
            }
            QMetaObject::invokeMethod(self, "releaseResourceAfterLogoutAndExit", Qt::QueuedConnection);
        });
        m_pLogoutThread->start(QThread::InheritPriority);
    });
}

void CMainDlgManager::releaseResourceAfterLogoutAndExit()
{
    if (m_bReleased)
        return;
    m_bReleased = true;
    if (m_pLogoutThread) {
        qInfo() << "delete logout thread";
        QThread *thread = m_pLogoutThread;
        m_pLogoutThread = nullptr;
        thread->deleteLater();
        thread->wait(QDeadlineTimer(QDeadlineTimer::Forever));
    }
    // The leave (and any join) must have left the engine before the engine is released.
    CCallController::instance()->waitForRequestThreads();
    qInfo() << "begin to release resource";
    // The log upload hands its package to the engine: it ends before the engine goes.
    CUploadThread::releaseInstance();
    releaseEngines();
    emit sigExitingApp();
    CDownloadThread::releaseInstance();
    qInfo() << "Exit app";
    slotOnHideWaiting();
    if (auto *home = qobject_cast<CHomeDlg *>(m_pHomeDlg.data()))
        home->releaseResource();
    if (hasWidgets()) {
        if (m_pInputPdWidget)
            delete m_pInputPdWidget.data();
        if (m_pSettingWindow)
            delete m_pSettingWindow.data();
        if (m_pHomeDlg)
            delete m_pHomeDlg.data();
        delete CLoginDlg::s_pInstance;
        CLoginDlg::s_pInstance = nullptr;
        delete CLayoutBackgroundDlg::existingInstance();
        CSystemTray::releaseInstance();
    }
    // The configuration goes after every window that reads it: main releases it once the loop has ended.
    QCoreApplication::quit();
    if (!m_pExitTimer) {
        m_pExitTimer = new QTimer();
        connect(m_pExitTimer, &QTimer::timeout, this, &CMainDlgManager::slotOnExitAppAgain);
        m_pExitTimer->start(1000);
    }
}

void CMainDlgManager::slotOnExitAppAgain()
{
    QCoreApplication::quit();
}

void CMainDlgManager::releaseEngines()
{
    // Nothing may hold an engine frame once the engine is gone.
    if (!m_mapFrames.isEmpty())
        releaseKeptFrames();
    // The messaging session goes first: it still talks to the conference engine's events.
    CELoginManager::releaseinstance();
    if (CZVSdkManager::instance())
        CZVSdkManager::releaseInstance();
}

void CMainDlgManager::releaseOnExit()
{
    delete m_pExitTimer;
    m_pExitTimer = nullptr;
    m_pScreenSaver.reset();
}

} // namespace views
} // namespace zv_app
