<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AlertDlg</name>
    <message>
        <source>Note</source>
        <translation>注意</translation>
    </message>
</context>
<context>
    <name>CChatDlgClass</name>
    <message>
        <source>All</source>
        <translation>所有人</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>聊天</translation>
    </message>
    <message>
        <source>Network unavailable. Please check and try again.</source>
        <translation>网络不可用，请检查后重试。</translation>
    </message>
    <message>
        <source>Send to:</source>
        <translation>发送给：</translation>
    </message>
    <message>
        <source>(Private)</source>
        <translation>(私聊)</translation>
    </message>
    <message>
        <source>Publicly Only</source>
        <translation>仅允许公开聊天</translation>
    </message>
    <message>
        <source>Send message...</source>
        <translation>发送消息...</translation>
    </message>
    <message>
        <source>No Chat</source>
        <translation>禁止聊天</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>All panelists</source>
        <translation>所有嘉宾</translation>
    </message>
</context>
<context>
    <name>CClickedTitlebuttonLabel</name>
    <message>
        <source>Verification Code</source>
        <translation>验证码</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
</context>
<context>
    <name>CConferenceInfoText</name>
    <message>
        <source>Name:</source>
        <translation>会议名称：</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>会议时间：</translation>
    </message>
    <message>
        <source>Meeting ID:</source>
        <translation>会议号：</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>会议密码：</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>会议描述：</translation>
    </message>
    <message>
        <source>Meeting URL for App:</source>
        <translation>客户端入会链接：</translation>
    </message>
    <message>
        <source>Live stream link:</source>
        <translation>直播链接：</translation>
    </message>
    <message>
        <source>Live stream password:</source>
        <translation>直播密码：</translation>
    </message>
    <message>
        <source>For Endpoints:</source>
        <translation>终端入会：</translation>
    </message>
    <message>
        <source>For H.323 Endpoints:</source>
        <translation>H.323 终端入会：</translation>
    </message>
    <message>
        <source>For SIP Endpoints:</source>
        <translation>SIP 终端入会：</translation>
    </message>
    <message>
        <source>For Web Links:</source>
        <translation>网页入会链接：</translation>
    </message>
</context>
<context>
    <name>CEmojidlg</name>
    <message>
        <source>CEmojidlg</source>
        <translation>表情</translation>
    </message>
</context>
<context>
    <name>CImageShowWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>CLoadingFlagDlg</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
</context>
<context>
    <name>CSafeSecretPromptDlg</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>I got it</source>
        <translation>我知道了</translation>
    </message>
</context>
<context>
    <name>CWebBrowserLoadFailedForm</name>
    <message>
        <source>Failed to load, please check your network.</source>
        <translation>加载失败，请检查网络。</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>重新加载</translation>
    </message>
</context>
<context>
    <name>CWebBrowserLoadingForm</name>
    <message>
        <source>Trying to load...</source>
        <translation>正在加载...</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Another process of the application is logging in.</source>
        <translation>应用程序的另一个进程正在登录。</translation>
    </message>
</context>
<context>
    <name>zv_app::custom_controls::CImageShowWidget</name>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>模糊</translation>
    </message>
</context>
<context>
    <name>zv_app::custom_controls::CVerificationCodeLineEdit</name>
    <message>
        <source>Send Code</source>
        <translation>发送验证码</translation>
    </message>
    <message>
        <source>Resend in %1s</source>
        <translation>%1秒后重新发送</translation>
    </message>
</context>
<context>
    <name>zv_app::models::CLoginManager</name>
    <message>
        <source>Specified: </source>
        <translation>指定：</translation>
    </message>
    <message>
        <source>Default: </source>
        <translation>默认：</translation>
    </message>
</context>
<context>
    <name>zv_app::views::AlertDlg</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CChatDlg</name>
    <message>
        <source>Merge into main window</source>
        <translation>合并到主窗口</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CChatHot</name>
    <message>
        <source> (Private) </source>
        <translation> (私聊) </translation>
    </message>
    <message>
        <source>You</source>
        <translation>你</translation>
    </message>
    <message>
        <source>No chat</source>
        <translation>禁止聊天</translation>
    </message>
    <message>
        <source>No Chat</source>
        <translation>禁止聊天</translation>
    </message>
    <message>
        <source>Publicly Only</source>
        <translation>仅允许公开聊天</translation>
    </message>
    <message>
        <source>All</source>
        <translation>所有人</translation>
    </message>
    <message>
        <source>All panelists</source>
        <translation>所有嘉宾</translation>
    </message>
    <message>
        <source>Send message...</source>
        <translation>发送消息...</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CConfGroupingDlg</name>
    <message>
        <source>Grouping</source>
        <translation>分组</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CConfInviteDlg</name>
    <message>
        <source>Invite</source>
        <translation>邀请</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CConfMngtDlg</name>
    <message>
        <source>Attendees</source>
        <translation>参会人</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CConfRecordDlg</name>
    <message>
        <source>Recording</source>
        <translation>录制</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CConfWebBaseDlg</name>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CConferenceInfoWidget</name>
    <message>
        <source>Meeting ID</source>
        <translation>会议号</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>链接</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copy Message</source>
        <translation>复制邀请信息</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CDisplayItemEdit</name>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CDisplayItemWidget</name>
    <message>
        <source> (Private)</source>
        <translation> (私聊)</translation>
    </message>
    <message>
        <source>Send to </source>
        <translation>发送给 </translation>
    </message>
    <message>
        <source>Send again</source>
        <translation>重新发送</translation>
    </message>
    <message>
        <source>(Sent failed because it contains sensitive words)</source>
        <translation>(发送失败：消息含有敏感词)</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CDisplayWidget</name>
    <message>
        <source>See more messages</source>
        <translation>查看更多消息</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CJoinConfLoadingDlg</name>
    <message>
        <source>Joining the meeting...</source>
        <translation>正在加入会议...</translation>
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
        <translation>离开会议</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLayoutBasicTitlebar</name>
    <message>
        <source>Meeting Info</source>
        <translation>会议信息</translation>
    </message>
    <message>
        <source>Encrypted</source>
        <translation>已加密</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Exit Full Screen</source>
        <translation>退出全屏</translation>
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
        <translation>未识别</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLayoutQImageRenderDlg</name>
    <message>
        <source>Unrecognized</source>
        <translation>未识别</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginDlg</name>
    <message>
        <source>Quorvane</source>
        <translation>Quorvane</translation>
    </message>
    <message>
        <source>Welcome to Quorvane</source>
        <translation>欢迎使用 Quorvane</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>服务器地址</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Please enter the server address</source>
        <translation>请输入服务器地址</translation>
    </message>
    <message>
        <source>Please enter your user name</source>
        <translation>请输入用户名</translation>
    </message>
    <message>
        <source>Please enter your password</source>
        <translation>请输入密码</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>登录</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CMainDlgManager</name>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Another meeting is running on the application.</source>
        <translation>应用程序中有另一个会议正在进行。</translation>
    </message>
    <message>
        <source>The operation failed (error %1).</source>
        <translation>操作失败（错误 %1）。</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CMenuSendPermissionsWidget</name>
    <message>
        <source>Message permissions in the meeting</source>
        <translation>会中聊天权限</translation>
    </message>
    <message>
        <source>Publicly and Privately</source>
        <translation>允许公开和私聊</translation>
    </message>
    <message>
        <source>Publicly Only</source>
        <translation>仅允许公开聊天</translation>
    </message>
    <message>
        <source>No Chat</source>
        <translation>禁止聊天</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CMenuSendSettingWidget</name>
    <message>
        <source>Press Enter to send message</source>
        <translation>按 Enter 发送消息</translation>
    </message>
    <message>
        <source>Press Ctrl+Enter to send message</source>
        <translation>按 Ctrl+Enter 发送消息</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CSearchEdit</name>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CSearchNameDlg</name>
    <message>
        <source>All</source>
        <translation>所有人</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CSettingsForm</name>
    <message>
        <source>Proxy address</source>
        <translation>代理地址</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>User name (optional)</source>
        <translation>用户名（可选）</translation>
    </message>
    <message>
        <source>Password (optional)</source>
        <translation>密码（可选）</translation>
    </message>
    <message>
        <source>Activated</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Enable Proxy</source>
        <translation>启用代理</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please input IP address.</source>
        <translation>请输入IP地址。</translation>
    </message>
    <message>
        <source>Please input port.</source>
        <translation>请输入端口。</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CWebinarDelegate</name>
    <message>
        <source>(Host)</source>
        <translation>(主持人)</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CWebinarMenuSendPermissionsWidget</name>
    <message>
        <source>Panelist Chat Permissions</source>
        <translation>嘉宾聊天权限</translation>
    </message>
    <message>
        <source>Attendee Chat Permissions</source>
        <translation>观众聊天权限</translation>
    </message>
    <message>
        <source>All panelists and attendees (including private chat)</source>
        <translation>所有嘉宾和观众（含私聊）</translation>
    </message>
    <message>
        <source>All panelists and attendees (no private chat)</source>
        <translation>所有嘉宾和观众（不含私聊）</translation>
    </message>
    <message>
        <source>Chat with host only</source>
        <translation>仅与主持人聊天</translation>
    </message>
    <message>
        <source>No chat</source>
        <translation>禁止聊天</translation>
    </message>
    <message>
        <source>All panelists and attendees</source>
        <translation>所有嘉宾和观众</translation>
    </message>
    <message>
        <source>All panelists</source>
        <translation>所有嘉宾</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CWebinarSearchNameDlg</name>
    <message>
        <source>Publicly Only</source>
        <translation>仅允许公开聊天</translation>
    </message>
    <message>
        <source>All</source>
        <translation>所有人</translation>
    </message>
    <message>
        <source>All panelists</source>
        <translation>所有嘉宾</translation>
    </message>
    <message>
        <source>Chat with host only</source>
        <translation>仅与主持人聊天</translation>
    </message>
    <message>
        <source>Panelist</source>
        <translation>嘉宾</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CWidgetUtils</name>
    <message>
        <source>%1&apos;s Screen Sharing</source>
        <translation>%1的屏幕共享</translation>
    </message>
</context>
<context>
    <name>zv_app::views::VoteWidget</name>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
</context>
</TS>
