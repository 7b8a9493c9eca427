<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AlertDlg</name>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CClickedTitlebuttonLabel</name>
    <message>
        <source>Verification Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CConferenceInfoText</name>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting URL for App:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live stream link:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live stream password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For Endpoints:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For H.323 Endpoints:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For SIP Endpoints:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For Web Links:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEmptyForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CImageShowWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CJoinConfLoadingDlg</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLoadingFlagDlg</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSafeSecretPromptDlg</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I got it</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CWebBrowserLoadFailedForm</name>
    <message>
        <source>Failed to load, please check your network.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CWebBrowserLoadingForm</name>
    <message>
        <source>Trying to load...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another meeting is running on the application.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another process of the application is logging in.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::custom_controls::CImageShowWidget</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blur</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::custom_controls::CVerificationCodeLineEdit</name>
    <message>
        <source>Send Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resend in %1s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::models::CCallController</name>
    <message>
        <source>%1&apos;s instant meeting</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::models::CLoginManager</name>
    <message>
        <source>Specified: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::AlertDlg</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CConfGroupingDlg</name>
    <message>
        <source>Grouping</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CConfInviteDlg</name>
    <message>
        <source>Invite</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CConfMngtDlg</name>
    <message>
        <source>Attendees</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CConfRecordDlg</name>
    <message>
        <source>Recording</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CConfWebBaseDlg</name>
    <message>
        <source>PROD_NAME</source>
        <translation type="unfinished">Quorvane</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CConferenceInfoWidget</name>
    <message>
        <source>Meeting ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CInputPasswordWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input meeting password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLayoutBackgroundDlg</name>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLayoutBasicManageDlg</name>
    <message>
        <source>Leave</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLayoutBasicTitlebar</name>
    <message>
        <source>Meeting Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit Full Screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLayoutFloatingDisplayDlg</name>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLayoutOpenGLRenderCoverDlg</name>
    <message>
        <source>Unrecognized</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLayoutQImageRenderDlg</name>
    <message>
        <source>Unrecognized</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginDlg</name>
    <message>
        <source>Quorvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to Quorvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the server address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your user name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log in</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CMainDlgManager</name>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sdk is not initialized(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad format for sdk(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The operation is only supported in a conference(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad parameter for sdk(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to register(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal error in sdk(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server unreachable, please try again later(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid server(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The other party has hung up(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The other party is busy(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call IO error(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not login(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call timeout, terminate the call(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server unreachable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The action is not supported by server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid login, please login again(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please send authentication code(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API version not supported(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid token(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid parameter(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid device SN(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid media type, only support application/json(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting approval is on, please reserve the meeting before it can be held(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong field name in json string(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal system error(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation failed(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get failed(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not supported(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redis lock is timeout, submit again(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect account or password(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If login fails 5 times, your account will be locked, you have %1 opportunities(%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your account has been temporarily locked, please try again later or contact the administrator(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your account has been disabled. Please contact your administrator(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect username or password(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email mismatch(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This company administrator is not in any company(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Administrator is not allowed to access app. Please use user account(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verification code request too frequently, please try again later(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong authorization code(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If login fails 5 times, your account will be locked, you have %1 more opportunities. Please confirm company domain name(%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login failed, no mobile phone number(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission denied, please contact the administrator(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File upload failed(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid import user file(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid time service address(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to update system properties(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting is not existed(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numeric ID is conflict(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting is been updating(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting is been deleting(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting is been terminating(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting is been lauching(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting is running(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numeric ID is in use(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting has terminated(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Participant doesn&apos;t join the meeting(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numeric ID is already in use(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid meeting time(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid meeting ID(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No meeting port resources available(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not found applicable Gateway(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to connect to MRU(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicated name(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not in lecture mode(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to mute all participants(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to connect participant(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to disconnect participant(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set layout(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set subtitles(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to mute participant(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete participant(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to invite AVC endpoint(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to invite SVC endpoint(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting room is not available(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create numeric ID(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to find the meeting profile named SVC(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to prolong meeting(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid meeting control request(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name already in use(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Endpoint name can not be blank(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Endpoint call mode can not be blank(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Endpoint SIP username can not be blank(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Endpoint SIP password can not be blank(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Endpoint IP address can not be blank(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid SIP username(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid IP address(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The specified endpoint does not exist(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E.164 number of the endpoint has been used(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Endpoint device serial number already exists, please re-enter(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP username has been registered(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Endpoint E164 number is invalid(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Endpoint is not existed(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Endpoint configuration file is not existed(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following device serial numbers have been assigned:%1(%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not delete a user who is in a reserved meeting(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User password can not be blank(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username can not be blank(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User display name can not be blank(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid user email(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid user cellphone number(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original password is wrong(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate email name(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate cellphone number(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate username(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid meeting room max capacity(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Should assign department to department administrator(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User email can not be blank(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User cellphone number can not be blank(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not organization administrator(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This company does not exist(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short name of this company has been used(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full name of this company has been used(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This company is not empty, not allowed to delete. Please clear the users or endpoints of this company first(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short name of the company can not be blank(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The company&apos;s validity period has expired. Please contact your administrator.(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This agent is in use(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short name of this agent has been used(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full name of this agent has been used(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The agent doesn’t exist(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agent is not empty(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This meeting room is already expired(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not found applicable room(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting room is already in use(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This meeting room number is already in use(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capacity of this conf room exceeds limit(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid meeting room capacity(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid meeting room number(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room is not existed(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not delete a department with subordinate department(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not delete a department which has users or endpoints(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACS configuration not valid(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The WeChat account has not yet been bound to any user(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The check-in no longer exists(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can only sign in once(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The check-in has ended(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid meeting ID or meeting has not started yet, please double check(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login failed. Please try again later(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid user name or password(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network unavailable. Please check and try again(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting ended or terminated by meeting host(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join failed due to the meeting enables specific encryption(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid username(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid user ID(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid device ID(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid endpoint(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The called cloud platform is not activated(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call timeout, please retry(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no meeting room bound to the called group(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting room expired(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting room is full(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to activate the room due to has an upcoming meeting(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no signaling IP in MRU(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The media resource is not available(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of participants has reached the limit(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of participants has reached the organization limit(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of participants has reached the platform limit(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The audio number of gateway reaches the maxinum(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video number of gateway reaches the maxinum(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the owner can activate the meeting room(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This meeting room does not allow anonymous calls(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service exception(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call failed due to the party is in call(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The other party is not online(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The call has been answered by another agent(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join failed, conference is locked(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calling frequency is too high, please wait a few seconds(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the company internal users are allowed to join(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only invitees are allowed to join(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No time slice to activate the template(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of waiting customers served by this hotline has reached the limit, please try later(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The hotline has no agents yet(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hotline has not been activated(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The hotline has no online agent yet(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not allowed to join this meeting(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Panelist room is full. Please contact the host.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of attendees has reached the limit of this meeting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of attendees has reached the limit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No suitable media gateway(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not allowed to P2P call(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account Log-Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have logged in with another device (%1), the current device has been logged out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to video mode failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session expired, please login again(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server error, code: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid meeting ID.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect account or password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to log in(%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call error, code: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error(%1_%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This contact can not be called: no user ID.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join a Meeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid display name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CSettingsForm</name>
    <message>
        <source>Proxy address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name (optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password (optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Proxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input IP address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input port.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CSystemTray</name>
    <message>
        <source>PROD_NAME</source>
        <translation type="unfinished">Quorvane</translation>
    </message>
    <message>
        <source>Show Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave Meeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CWidgetUtils</name>
    <message>
        <source>%1&apos;s Screen Sharing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::VoteWidget</name>
    <message>
        <source>PROD_NAME</source>
        <translation type="unfinished">Quorvane</translation>
    </message>
</context>
</TS>
