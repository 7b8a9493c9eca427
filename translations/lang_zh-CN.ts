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
    <name>zv_app::views::CChangePassWordDlg</name>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
    <message>
        <source>Update Password</source>
        <translation>修改密码</translation>
    </message>
    <message>
        <source>For your account security, please change the password.</source>
        <translation>为了您的账号安全，请修改密码。</translation>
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
    <name>zv_app::views::CDownloadThread</name>
    <message>
        <source>The current version is too low, please click Download button to install the latest version.</source>
        <translation>当前版本过低，请点击“下载”按钮安装最新版本。</translation>
    </message>
    <message>
        <source>The latest software is found (%1)</source>
        <translation>发现最新软件（%1）</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The update package could not be verified and was not installed.</source>
        <translation>更新包未通过校验，未予安装。</translation>
    </message>
    <message>
        <source>Failed to execute upgrade.</source>
        <translation>执行升级失败。</translation>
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
    <name>zv_app::views::CLoginAdvancedSettingForm</name>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The value of port can only be number from 1 to 65535.</source>
        <translation>端口只能是 1 到 65535 之间的数字。</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>服务器</translation>
    </message>
    <message>
        <source>Port(Optional)</source>
        <translation>端口（可选）</translation>
    </message>
    <message>
        <source>HTTPS</source>
        <translation>HTTPS</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginChangePassWordForm</name>
    <message>
        <source>Password length %1-%2 bits</source>
        <translation>密码长度 %1-%2 位</translation>
    </message>
    <message>
        <source> lowercase letter</source>
        <translation>小写字母</translation>
    </message>
    <message>
        <source> uppercase letter</source>
        <translation>大写字母</translation>
    </message>
    <message>
        <source> digit</source>
        <translation>数字</translation>
    </message>
    <message>
        <source> special character </source>
        <translation>特殊字符 </translation>
    </message>
    <message>
        <source>, must contain</source>
        <translation>，必须包含</translation>
    </message>
    <message>
        <source>,</source>
        <translation>、</translation>
    </message>
    <message>
        <source>.</source>
        <translation>。</translation>
    </message>
    <message>
        <source>Original password is wrong!</source>
        <translation>原密码错误！</translation>
    </message>
    <message>
        <source>The new and old password is the same.</source>
        <translation>新密码与原密码相同。</translation>
    </message>
    <message>
        <source>Your new password and confirmation password do not match.</source>
        <translation>两次输入的新密码不一致。</translation>
    </message>
    <message>
        <source>Invalid, </source>
        <translation>无效，</translation>
    </message>
    <message>
        <source>Change new password failed.</source>
        <translation>修改密码失败。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Password changed successfully.</source>
        <translation>密码修改成功。</translation>
    </message>
    <message>
        <source>Enter the old password</source>
        <translation>请输入原密码</translation>
    </message>
    <message>
        <source>Enter a new password</source>
        <translation>请输入新密码</translation>
    </message>
    <message>
        <source>Enter again</source>
        <translation>请再次输入新密码</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginDlg</name>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
    <message>
        <source>Please set valid server settings</source>
        <translation>请设置有效的服务器</translation>
    </message>
    <message>
        <source>Join a Meeting</source>
        <translation>加入会议</translation>
    </message>
    <message>
        <source>SSO Domain Name</source>
        <translation>SSO 域名</translation>
    </message>
    <message>
        <source>Check with your enterprise administrator for the domain</source>
        <translation>请向企业管理员获取域名</translation>
    </message>
    <message>
        <source>Server Settings</source>
        <translation>服务器设置</translation>
    </message>
    <message>
        <source>Bind Account</source>
        <translation>绑定账号</translation>
    </message>
    <message>
        <source>Two-Factor Authentication</source>
        <translation>双重身份验证</translation>
    </message>
    <message>
        <source>Update Password</source>
        <translation>修改密码</translation>
    </message>
    <message>
        <source>For your account security, please change the password.</source>
        <translation>为了您的账号安全，请修改密码。</translation>
    </message>
    <message>
        <source>Graphic Code Authentication</source>
        <translation>图形验证码验证</translation>
    </message>
    <message>
        <source>Verification Code</source>
        <translation>验证码</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Your password has expired, please change it.</source>
        <translation>您的密码已过期，请修改密码。</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Password changed successfully.</source>
        <translation>密码修改成功。</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginInfoForm</name>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>%1s to resend</source>
        <translation>%1秒后重发</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Account/Mobile/Email</source>
        <translation>账号/手机号/邮箱</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Mobile Number</source>
        <translation>手机号</translation>
    </message>
    <message>
        <source>Verification Code</source>
        <translation>验证码</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Keep logged in</source>
        <translation>保持登录</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>服务器地址</translation>
    </message>
    <message>
        <source>Unified identity authentication account</source>
        <translation>统一身份认证账号</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginJoinConfForm</name>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Invalid meeting ID.</source>
        <translation>会议号无效。</translation>
    </message>
    <message>
        <source>Username in meeting</source>
        <translation>会中显示名称</translation>
    </message>
    <message>
        <source>Membership Options</source>
        <translation>入会选项</translation>
    </message>
    <message>
        <source>Turn off Camera</source>
        <translation>入会时关闭摄像头</translation>
    </message>
    <message>
        <source>Turn off Microphone</source>
        <translation>入会时关闭麦克风</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频入会</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>语音入会</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>服务器地址</translation>
    </message>
    <message>
        <source>Meeting ID(plus *password)</source>
        <translation>会议号（可加 *密码）</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginOptionsForm</name>
    <message>
        <source>Join a Meeting</source>
        <translation>加入会议</translation>
    </message>
    <message>
        <source>SSO Login</source>
        <translation>SSO 登录</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>登录</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginSSOForm</name>
    <message>
        <source>Input the domain name</source>
        <translation>请输入域名</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginTwoFactorAuthenticationForm</name>
    <message>
        <source>Authentication Code will be sent to %1</source>
        <translation>验证码将发送至 %1</translation>
    </message>
    <message>
        <source>For your account security, two-factor authentication is required. </source>
        <translation>为了您的账号安全，需要进行双重身份验证。</translation>
    </message>
    <message>
        <source>Verification Code</source>
        <translation>验证码</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginTwoFactorGraphicAuthenticationForm</name>
    <message>
        <source>Please input verification code.</source>
        <translation>请输入验证码。</translation>
    </message>
    <message>
        <source>Change One</source>
        <translation>换一张</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLoginWechatBindForm</name>
    <message>
        <source>Account</source>
        <translation>账号</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Bind</source>
        <translation>绑定</translation>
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
    <name>zv_app::views::CMyHeadpicDlg</name>
    <message>
        <source>Photo</source>
        <translation>头像</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Best size 800x800 and within 1MB</source>
        <translation>建议尺寸 800x800，大小不超过 1MB</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Upload picture failed.</source>
        <translation>上传头像失败。</translation>
    </message>
    <message>
        <source>Upload picture succeeded.</source>
        <translation>上传头像成功。</translation>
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
        <translation>修改密码</translation>
    </message>
    <message>
        <source>My Self-Service</source>
        <translation>自助服务</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation>账号：</translation>
    </message>
    <message>
        <source>Organization</source>
        <translation>组织</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>部门</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>职位</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>手机</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>邮箱</translation>
    </message>
    <message>
        <source>Telephone</source>
        <translation>电话</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Invalid input format</source>
        <translation>输入格式无效</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CRemoteContentDlg</name>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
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
    <name>zv_app::views::CUpdateMessageWidget</name>
    <message>
        <source>Software Update</source>
        <translation>软件更新</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>download failed</source>
        <translation>下载失败</translation>
    </message>
    <message>
        <source>Downloading the latest software</source>
        <translation>正在下载最新软件</translation>
    </message>
    <message>
        <source>Click OK to install the latest software</source>
        <translation>点击“确定”安装最新软件</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CWatermarkDlg</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CWebWechatWrapperForm</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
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
    <name>zv_app::views::ColorWidget</name>
    <message>
        <source>Thickness</source>
        <translation>粗细</translation>
    </message>
</context>
<context>
    <name>zv_app::views::FeedBackDlg</name>
    <message>
        <source>Feedback</source>
        <translation>意见反馈</translation>
    </message>
    <message>
        <source>Problem/Suggestion</source>
        <translation>问题/建议</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Contact info</source>
        <translation>联系方式</translation>
    </message>
    <message>
        <source>mandatory</source>
        <translation>必填</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>提交</translation>
    </message>
    <message>
        <source>Please fill in the problem description of more than 10 words, so that we can help you solve the problem more precisely.</source>
        <translation>请填写10个字以上的问题描述，以便我们更准确地帮您解决问题。</translation>
    </message>
    <message>
        <source>Phone number or email address.</source>
        <translation>手机号码或电子邮箱。</translation>
    </message>
    <message>
        <source>Please choose image files</source>
        <translation>请选择图片文件</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>注意</translation>
    </message>
    <message>
        <source>The total number of uploaded pictures cannot exceed %1</source>
        <translation>上传图片总数不能超过%1张</translation>
    </message>
    <message>
        <source>Another log upload is still running, please try again later.</source>
        <translation>另一个日志上传仍在进行，请稍后再试。</translation>
    </message>
    <message>
        <source>Failed to compress</source>
        <translation>压缩失败</translation>
    </message>
    <message>
        <source>Uploaded failed</source>
        <translation>上传失败</translation>
    </message>
    <message>
        <source>Uploaded successfully</source>
        <translation>上传成功</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>保存日志</translation>
    </message>
    <message>
        <source>Save successfully</source>
        <translation>保存成功</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>保存失败</translation>
    </message>
</context>
<context>
    <name>zv_app::views::PaintListWidget</name>
    <message>
        <source>Mouse</source>
        <translation>鼠标</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>画笔</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>荧光笔</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>橡皮擦</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Backgr.</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>zv_app::views::RemoteContentDrawing</name>
    <message>
        <source>Not connected: only you can see your drawing</source>
        <translation>未连接：您的绘图只有您自己能看到</translation>
    </message>
</context>
<context>
    <name>zv_app::views::VoteWidget</name>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
</context>
<context>
    <name>zv_app::views::WhiteBoardDlg</name>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>展开</translation>
    </message>
    <message>
        <source>WhiteBoardshot</source>
        <translation>白板截图</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Save successfully</source>
        <translation>保存成功</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>保存失败</translation>
    </message>
</context>
<context>
    <name>zv_app::views::WhiteBoardInteractiveWidget</name>
    <message>
        <source>Loading...</source>
        <translation>加载中...</translation>
    </message>
</context>
<context>
    <name>zv_app::views::WhiteBoardTopWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Unmute</source>
        <translation>解除静音</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>Enable Video</source>
        <translation>开启视频</translation>
    </message>
    <message>
        <source>Stop Video</source>
        <translation>停止视频</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>绘图</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录制</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Show PIP</source>
        <translation>显示画中画</translation>
    </message>
    <message>
        <source>Participants (%1)</source>
        <translation>参会者 (%1)</translation>
    </message>
    <message>
        <source> is sharing whiteboard</source>
        <translation> 正在共享白板</translation>
    </message>
    <message>
        <source>Waiting: %1</source>
        <translation>等候：%1</translation>
    </message>
</context>
</TS>
