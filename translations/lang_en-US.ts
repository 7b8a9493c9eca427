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
    <name>CChatDlgClass</name>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network unavailable. Please check and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Private)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Publicly Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send message...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All panelists</source>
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
    <name>CContainerSettingsFormWidget</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEmojidlg</name>
    <message>
        <source>CEmojidlg</source>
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
    <name>CJoinConfListItemWidget</name>
    <message>
        <source>Unknown</source>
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
    <name>CNumberButton</name>
    <message>
        <source>Manage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attendee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Member</source>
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
    <name>CSettingsForm</name>
    <message>
        <source>Call Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site name size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep logged in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer incoming calls automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic save a snapshot when close whiteboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use a separate window when viewing the video content shared by others</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not recommended to turn on with single monitor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide participant&apos;s names automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked, the site name of participant is hidden automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked, prompt information such as network status is not popup after joining conference.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full screen when entering a meeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No confirmation when the meeting manager unmute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DisableTime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable high frame rate video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked, the high frame rate 25fps is preferred in video transfer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support 1080p</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable hard encode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable hard decode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirror my video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Render Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It needs to restart to switch the render type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenGL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenGL ES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QImage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direct3D12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The maximum displayed participants in gallery mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio coding gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to play a test sound.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Howling suppression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suppresses the howling of a microphone placed near a speaker.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device built-in audio processing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise reduction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music mode which suitable for sound quality sensitive scenarios.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background noise reduction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise reduction level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For mild noise, e.g. computer fan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For moderate noise, e.g. keyboard tapping.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For severe noise, e.g. clapping.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enhanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For more complex ambient noise scenarios.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No report currently</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please log in to check report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please make a call to view more data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Route Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to start detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detecting your network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It takes a while to detect the network, please be patient.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Detection Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redetect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SOCKET 5 proxy settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable proxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After modifying the proxy settings,  please restart the app for changes to take effect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fore/Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beautify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virtual Backgrounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service Agreement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COPYRIGHT_FULL_STRING</source>
        <translation>Copyright © Quorvane. All rights reserved.</translation>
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
    <name>CWebreportDetailsDlg</name>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Results</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CWidgetContents</name>
    <message>
        <source>Screen %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WhiteBoard</source>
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
    <name>zv_app::views::CAudioModeWidget</name>
    <message>
        <source>Switch to Video</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CChangeNameWidget</name>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a new display name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username can&apos;t be blank.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to change the display name, please try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CChangePassWordDlg</name>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
    <message>
        <source>Update Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For your account security, please change the password.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CChatDlg</name>
    <message>
        <source>Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge into main window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CChatHot</name>
    <message>
        <source> (Private) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Publicly Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All panelists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send message...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CCheckInDlg</name>
    <message>
        <source>Stop sharing to check in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CCheckInInfoWidget</name>
    <message>
        <source>Check In record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check-in Record(%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CConfExtendDlg</name>
    <message>
        <source>Extend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to extend </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 minutes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to extend the meeting.</source>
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
    <name>zv_app::views::CConferenceWebinarInfoWidget</name>
    <message>
        <source>Meeting ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Panelist Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attendee Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Panelist Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attendee Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CDisplayItemEdit</name>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CDisplayItemWidget</name>
    <message>
        <source> (Private)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Sent failed because it contains sensitive words)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CDisplayWidget</name>
    <message>
        <source>See more messages</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CDownloadThread</name>
    <message>
        <source>The current version is too low, please click Download button to install the latest version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The latest software is found (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update package could not be verified and was not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to execute upgrade.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No package installer was found on this system. The update package is at %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CExtendTipsWidget</name>
    <message>
        <source>%1 minutes left to the end of the meeting, do you want to extend the meeting time?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extend</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CHomeDlg</name>
    <message>
        <source>Join Conf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meetings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This contact can not be called: no user ID.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your password has %1 days to expire. Please consider changing it as soon as possible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to quit the app?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CInitiateConfDlg</name>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
    <message>
        <source>Start a Meeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username in meeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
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
    <name>zv_app::views::CInviteTipsWidget</name>
    <message>
        <source>Invite more participants.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CJoinConfDisplayNameDlg</name>
    <message>
        <source>Join a Meeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username in meeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CJoinConfDlg</name>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
    <message>
        <source>Meeting ID(plus *password)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join a Meeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username in meeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid meeting ID.</source>
        <translation type="unfinished"></translation>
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
    <name>zv_app::views::CLayoutCellCoverDlg</name>
    <message>
        <source>%1&apos;s Screen Sharing</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Face check-in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are muted, other participants won&apos;t hear you.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are unmuted, other participants can hear you now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speech request has been sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The host request has been sent, please hold on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sharing could not be stopped. Your screen may still be shared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request for sending conent is denied due to lack of permission.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network is poor, may impact the meeting experience.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not allowed to unmute.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The computer is in poor performance now, will impact your meeting experience.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The microphone is not working.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The loudspeaker is not working.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The camera is not working.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone in use: </source>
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
    <name>zv_app::views::CLayoutPeopleSettingDlg</name>
    <message>
        <source>The screen is locked. Click Unlock at the upper left corner to unlock the screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The screen is unlocked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not allowed to change layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to stop sharing. Your screen may still be shared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request for sending conent is denied due to lack of permission.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network is not stable now, it may impact your conferencing experience.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network is in very poor status, recommend checking network or switching to better network.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network bandwidth is insufficient, it may impact your conferencing experience.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network bandwidth is in serious shortage, recommend checking network bandwidth or switching to better network.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not allowed to unmute.</source>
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
        <source>Cancel pinned video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is speaking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live On</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLayoutTitlebarDlg</name>
    <message>
        <source>Meeting Info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLayoutToolbarDlg</name>
    <message>
        <source>Leave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hang Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raise Hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The speech request could not be sent. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The host request could not be sent. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are the meeting host. Please consider to designate another host before leaving the meeting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to leave the meeting?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLayoutWarningDlg</name>
    <message>
        <source>Network is down, reconnecting...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginAdvancedSettingForm</name>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value of port can only be number from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port(Optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginChangePassWordForm</name>
    <message>
        <source>Password length %1-%2 bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> lowercase letter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> uppercase letter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> digit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> special character </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, must contain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original password is wrong!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new and old password is the same.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your new password and confirmation password do not match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change new password failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password changed successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the old password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a new password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginDlg</name>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
    <message>
        <source>Please set valid server settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join a Meeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSO Domain Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check with your enterprise administrator for the domain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bind Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For your account security, please change the password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graphic Code Authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verification Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your password has expired, please change it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password changed successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click OK to log in, then you will join the webinar by itself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Panelist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginInfoForm</name>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1s to resend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account/Mobile/Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verification Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep logged in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unified identity authentication account</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginJoinConfForm</name>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid meeting ID.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username in meeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting ID(plus *password)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginOptionsForm</name>
    <message>
        <source>Join a Meeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSO Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log In</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginSSOForm</name>
    <message>
        <source>Input the domain name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginTwoFactorAuthenticationForm</name>
    <message>
        <source>Authentication Code will be sent to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For your account security, two-factor authentication is required. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verification Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginTwoFactorGraphicAuthenticationForm</name>
    <message>
        <source>Please input verification code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change One</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginWechatBindForm</name>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bind</source>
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
        <source>A link asks to join the meeting %1 on the server %2.
Join the meeting?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A link asks to join the meeting %1 on the server %2 at once.
Join the meeting? Links from this server that ask to join at once will then join without asking.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A link asks to call %1 on the server %2.
Call now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A link asks to open %1 on the server %2, but you are signed in to %3.
Sign out and go on?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A link asks to sign in to the server %1 with the account it carries and to open %2.
Sign in?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CMediaStatisticsDlg</name>
    <message>
        <source>Media Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Rate
(Kbps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actual Line Rate
(Kbps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Rate
(Fps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packet Lost Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay(ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jitter(ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bandwidth
(Kbps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White Board In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White Board Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not encrypted</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CMeetingPrompts</name>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No microphone detected, others will not hear you. Please check the microphone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can unmute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The host allowed you to unmute. You can turn on mic now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn On Mic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are muted, other participants won&apos;t hear you.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are unmuted, other participants can hear you now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone Muted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video is enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video is stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No microphone device available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current microphone: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No speaker device available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current speaker: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No camera device available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current camera: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speech request has been sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The host request has been sent, please hold on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check in by clicking OK.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re now an attendee.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The host has made you a panelist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re a panelist of this webinar. You can control mic and camera, share screen, etc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Got it</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CMenuMoreWidget</name>
    <message>
        <source>Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show PIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raise Hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grouping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vote</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host Request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check In</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CMenuSendPermissionsWidget</name>
    <message>
        <source>Message permissions in the meeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Publicly and Privately</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Publicly Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Chat</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CMenuSendSettingWidget</name>
    <message>
        <source>Press Enter to send message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press Ctrl+Enter to send message</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CMyHeadpicDlg</name>
    <message>
        <source>Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Best size 800x800 and within 1MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload picture failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload picture succeeded.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CMyInfoDlg</name>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>My Self-Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Department</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telephone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid input format</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CNetworkreportDataTableWidget</name>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Round-Trip Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of order</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CRemoteDisplayDlg</name>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CSearchEdit</name>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CSearchNameDlg</name>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CSelectShareContent</name>
    <message>
        <source>Choose to share content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share Computer Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferred Fluency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This window cannot be shared. Please choose another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The whiteboard could not be shared. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This screen cannot be shared. Please choose another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sharing could not start. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other participants will be able to hear the audio being played on your computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ensure shared content fluency first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some content sources are restricted by administrator.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CSettingsForm</name>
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
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
    <message>
        <source>Simplified-Chinese_Language</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>English_Language</source>
        <translation>English</translation>
    </message>
    <message>
        <source>DisableTime_undisable</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>DisableTime_threeSeconds</source>
        <translation>3 seconds</translation>
    </message>
    <message>
        <source>DisableTime_fiveSeconds</source>
        <translation>5 seconds</translation>
    </message>
    <message>
        <source>DisableTime_tenSeconds</source>
        <translation>10 seconds</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow platform settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Enabled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kindly Reminder: These features are primarily used for laboratory evaluation purposes, and may affect the performance. It is not recommended for production environments.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You don&apos;t need to select this option unless your audio devices encounter problems, in which case you will need to configure your device&apos;s bulit-in audio processing capabilities. To do this, we recommend that you consult professional help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No updates available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select the image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image file(*png *jpg *jpeg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add failed. The file is not a picture that can be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add failed. The maximum supported size is 4800x2880.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add failed. The picture could not be copied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete failed. The picture could not be removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some pictures could not be renumbered; the list was read again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please set the snapshot path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Look in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input a port from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No test route</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error [%1] occurred, please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No network or wireless LAN detected, 
please check your network.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Reception: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Sending: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to resolve domain, please check if the domain service setting is correct. (Server address: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network connection timeout, please check network connection or firewall setting. (Server address: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not receive bitstream, please check if the firewall among servers and relevant settings is correct.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please refer to the detail information about error content.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No report currently</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network status is normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network status is abnormal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No keyring is available: the proxy password is kept only until the application closes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CSpeechRequestTipsWidget</name>
    <message>
        <source> attendee is raising hand.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> attendees are raising hands.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CSystemTray</name>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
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
    <name>zv_app::views::CUiEnvironment</name>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CUpdateMessageWidget</name>
    <message>
        <source>Software Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>download failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading the latest software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click OK to install the latest software</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CWarmupInfoWidget</name>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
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
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CWebWechatWrapperForm</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CWebinarDelegate</name>
    <message>
        <source>(Host)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CWebinarMenuSendPermissionsWidget</name>
    <message>
        <source>Panelist Chat Permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attendee Chat Permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All panelists and attendees (including private chat)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All panelists and attendees (no private chat)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat with host only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All panelists and attendees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All panelists</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CWebinarSearchNameDlg</name>
    <message>
        <source>Publicly Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All panelists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat with host only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Panelist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CWebreportDataTableWidget</name>
    <message>
        <source>Network quality(Audio)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network quality(Audio download packet lost)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network quality(Audio upload packet lost)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network quality(Audio download jitter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network quality(Audio upload jitter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network quality(Audio delay)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network quality(Video)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network quality(Video download packet lost)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network quality(Video upload packet lost)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network quality(Video download jitter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network quality(Video upload jitter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network quality(Video delay)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network quality(Content)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network quality(Content download packet lost)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network quality(Content upload packet lost)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network quality(Content download jitter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network quality(Content upload jitter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network quality(Content delay)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unreachable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login service connection status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registration service connection status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download packet lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload packet lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download jitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload jitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call rate(Download)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call rate(Upload)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CWebreportDetailsDlg</name>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details have been copied to the system clipboard</source>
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
    <name>zv_app::views::CWidgetViewModeSub</name>
    <message>
        <source>Speaker View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side by Side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content with Speaker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gallery View</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CallCheckInRoomWidget</name>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CallInviteWidget</name>
    <message>
        <source>is inviting you</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is inviting you to join the meeting %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is inviting you to join the meeting</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CallWaitingRoomWidget</name>
    <message>
        <source>Please hold on, the host is about to permit you to join.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are about to transfer to the meeting %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CallWaitingWidget</name>
    <message>
        <source>Waiting...# </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> now</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::CallWarmupImageWidget</name>
    <message>
        <source>Wait a moment, the meeting is about to begin.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hung Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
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
</context>
<context>
    <name>zv_app::views::CbackgroundWidget</name>
    <message>
        <source>Share Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show PIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> has paused screenshare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> is sharing screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to stop?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::ColorWidget</name>
    <message>
        <source>Thickness</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::FeedBackDlg</name>
    <message>
        <source>Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problem/Suggestion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mandatory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please fill in the problem description of more than 10 words, so that we can help you solve the problem more precisely.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone number or email address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose image files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The total number of uploaded pictures cannot exceed %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another log upload is still running, please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to compress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::PaintListWidget</name>
    <message>
        <source>Mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backgr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::RemoteContentDrawing</name>
    <message>
        <source>Not connected: only you can see your drawing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::WhiteBoardDlg</name>
    <message>
        <source>Expand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WhiteBoardshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::WhiteBoardInteractiveWidget</name>
    <message>
        <source>Loading...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::WhiteBoardTopWidget</name>
    <message>
        <source>Unmute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show PIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> is sharing whiteboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::menuAudioWidget</name>
    <message>
        <source>System Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Speaker</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zv_app::views::menuVideoWidget</name>
    <message>
        <source>Video Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Camera</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
