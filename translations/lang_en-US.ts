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
    <name>CImageShowWidget</name>
    <message>
        <source>Form</source>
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
    <name>zv_app::views::CJoinConfLoadingDlg</name>
    <message>
        <source>Joining the meeting...</source>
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
    <name>zv_app::views::CLayoutManageDlg</name>
    <message>
        <source>Not allowed to change layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The screen is locked. Click Unlock at the upper left corner to unlock the screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The screen is unlocked.</source>
        <translation type="unfinished"></translation>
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
    <name>zv_app::views::CLayoutStatusDlg</name>
    <message>
        <source>Video pinned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel pinned video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is speaking</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLayoutToolbarDlg</name>
    <message>
        <source>Gallery View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave</source>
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
        <source>Another meeting is running on the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The operation failed (error %1).</source>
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
