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
    <name>CEmptyForm</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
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
    <name>CJoinConfLoadingDlg</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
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
    <name>QObject</name>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Another meeting is running on the application.</source>
        <translation>应用程序中已有另一个会议正在进行。</translation>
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
    <name>zv_app::models::CCallController</name>
    <message>
        <source>%1&apos;s instant meeting</source>
        <translation>%1的即时会议</translation>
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
    <name>zv_app::views::CInputPasswordWidget</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Meeting password</source>
        <translation>会议密码</translation>
    </message>
    <message>
        <source>Input meeting password</source>
        <translation>请输入会议密码</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>加入</translation>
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
        <source>Unknown error(%1).</source>
        <translation>未知错误(%1)。</translation>
    </message>
    <message>
        <source>Sdk is not initialized(%1).</source>
        <translation>SDK 未初始化(%1)。</translation>
    </message>
    <message>
        <source>Bad format for sdk(%1).</source>
        <translation>SDK 格式错误(%1)。</translation>
    </message>
    <message>
        <source>The operation is only supported in a conference(%1).</source>
        <translation>该操作仅在会议中支持(%1)。</translation>
    </message>
    <message>
        <source>Bad parameter for sdk(%1).</source>
        <translation>SDK 参数错误(%1)。</translation>
    </message>
    <message>
        <source>Failed to register(%1).</source>
        <translation>注册失败(%1)。</translation>
    </message>
    <message>
        <source>Internal error in sdk(%1).</source>
        <translation>SDK 内部错误(%1)。</translation>
    </message>
    <message>
        <source>Server unreachable, please try again later(%1).</source>
        <translation>服务器不可达，请稍后重试(%1)。</translation>
    </message>
    <message>
        <source>Invalid server(%1).</source>
        <translation>无效的服务器(%1)。</translation>
    </message>
    <message>
        <source>The other party has hung up(%1).</source>
        <translation>对方已挂断(%1)。</translation>
    </message>
    <message>
        <source>The other party is busy(%1).</source>
        <translation>对方忙(%1)。</translation>
    </message>
    <message>
        <source>Call IO error(%1).</source>
        <translation>呼叫 IO 错误(%1)。</translation>
    </message>
    <message>
        <source>Not login(%1).</source>
        <translation>未登录(%1)。</translation>
    </message>
    <message>
        <source>Call timeout, terminate the call(%1).</source>
        <translation>呼叫超时，已结束呼叫(%1)。</translation>
    </message>
    <message>
        <source>Server unreachable.</source>
        <translation>服务器不可达。</translation>
    </message>
    <message>
        <source>The action is not supported by server.</source>
        <translation>服务器不支持该操作。</translation>
    </message>
    <message>
        <source>Invalid login, please login again(%1).</source>
        <translation>登录已失效，请重新登录(%1)。</translation>
    </message>
    <message>
        <source>Please send authentication code(%1).</source>
        <translation>请发送验证码(%1)。</translation>
    </message>
    <message>
        <source>API version not supported(%1).</source>
        <translation>不支持的 API 版本(%1)。</translation>
    </message>
    <message>
        <source>Invalid token(%1).</source>
        <translation>无效的令牌(%1)。</translation>
    </message>
    <message>
        <source>Invalid parameter(%1).</source>
        <translation>无效的参数(%1)。</translation>
    </message>
    <message>
        <source>Invalid device SN(%1).</source>
        <translation>无效的设备序列号(%1)。</translation>
    </message>
    <message>
        <source>Invalid media type, only support application/json(%1).</source>
        <translation>无效的媒体类型，仅支持 application/json(%1)。</translation>
    </message>
    <message>
        <source>Meeting approval is on, please reserve the meeting before it can be held(%1).</source>
        <translation>已开启会议审批，请先预约会议再召开(%1)。</translation>
    </message>
    <message>
        <source>Wrong field name in json string(%1).</source>
        <translation>JSON 字符串中的字段名错误(%1)。</translation>
    </message>
    <message>
        <source>Internal system error(%1).</source>
        <translation>系统内部错误(%1)。</translation>
    </message>
    <message>
        <source>Operation failed(%1).</source>
        <translation>操作失败(%1)。</translation>
    </message>
    <message>
        <source>Get failed(%1).</source>
        <translation>获取失败(%1)。</translation>
    </message>
    <message>
        <source>Not supported(%1).</source>
        <translation>不支持(%1)。</translation>
    </message>
    <message>
        <source>Redis lock is timeout, submit again(%1).</source>
        <translation>Redis 锁超时，请重新提交(%1)。</translation>
    </message>
    <message>
        <source>Incorrect account or password(%1).</source>
        <translation>账号或密码错误(%1)。</translation>
    </message>
    <message>
        <source>If login fails 5 times, your account will be locked, you have %1 opportunities(%2).</source>
        <translation>登录失败 5 次账号将被锁定，您还有 %1 次机会(%2)。</translation>
    </message>
    <message>
        <source>Your account has been temporarily locked, please try again later or contact the administrator(%1).</source>
        <translation>您的账号已被临时锁定，请稍后重试或联系管理员(%1)。</translation>
    </message>
    <message>
        <source>Your account has been disabled. Please contact your administrator(%1).</source>
        <translation>您的账号已被禁用，请联系管理员(%1)。</translation>
    </message>
    <message>
        <source>Incorrect username or password(%1).</source>
        <translation>用户名或密码错误(%1)。</translation>
    </message>
    <message>
        <source>Email mismatch(%1).</source>
        <translation>邮箱不匹配(%1)。</translation>
    </message>
    <message>
        <source>This company administrator is not in any company(%1).</source>
        <translation>该企业管理员不属于任何企业(%1)。</translation>
    </message>
    <message>
        <source>Administrator is not allowed to access app. Please use user account(%1).</source>
        <translation>管理员不允许登录应用，请使用用户账号(%1)。</translation>
    </message>
    <message>
        <source>Verification code request too frequently, please try again later(%1).</source>
        <translation>验证码请求过于频繁，请稍后重试(%1)。</translation>
    </message>
    <message>
        <source>Wrong authorization code(%1).</source>
        <translation>授权码错误(%1)。</translation>
    </message>
    <message>
        <source>If login fails 5 times, your account will be locked, you have %1 more opportunities. Please confirm company domain name(%2).</source>
        <translation>登录失败 5 次账号将被锁定，您还有 %1 次机会，请确认企业域名(%2)。</translation>
    </message>
    <message>
        <source>Login failed, no mobile phone number(%1).</source>
        <translation>登录失败，没有手机号码(%1)。</translation>
    </message>
    <message>
        <source>Permission denied, please contact the administrator(%1).</source>
        <translation>没有权限，请联系管理员(%1)。</translation>
    </message>
    <message>
        <source>File upload failed(%1).</source>
        <translation>文件上传失败(%1)。</translation>
    </message>
    <message>
        <source>Invalid import user file(%1).</source>
        <translation>无效的用户导入文件(%1)。</translation>
    </message>
    <message>
        <source>Invalid time service address(%1).</source>
        <translation>无效的时间服务地址(%1)。</translation>
    </message>
    <message>
        <source>Failed to update system properties(%1).</source>
        <translation>更新系统属性失败(%1)。</translation>
    </message>
    <message>
        <source>Meeting is not existed(%1).</source>
        <translation>会议不存在(%1)。</translation>
    </message>
    <message>
        <source>Numeric ID is conflict(%1).</source>
        <translation>会议号冲突(%1)。</translation>
    </message>
    <message>
        <source>Meeting is been updating(%1).</source>
        <translation>会议正在更新(%1)。</translation>
    </message>
    <message>
        <source>Meeting is been deleting(%1).</source>
        <translation>会议正在删除(%1)。</translation>
    </message>
    <message>
        <source>Meeting is been terminating(%1).</source>
        <translation>会议正在结束(%1)。</translation>
    </message>
    <message>
        <source>Meeting is been lauching(%1).</source>
        <translation>会议正在召开(%1)。</translation>
    </message>
    <message>
        <source>Meeting is running(%1).</source>
        <translation>会议正在进行(%1)。</translation>
    </message>
    <message>
        <source>Numeric ID is in use(%1).</source>
        <translation>会议号正在使用(%1)。</translation>
    </message>
    <message>
        <source>Meeting has terminated(%1).</source>
        <translation>会议已结束(%1)。</translation>
    </message>
    <message>
        <source>Participant doesn&apos;t join the meeting(%1).</source>
        <translation>参会者未加入会议(%1)。</translation>
    </message>
    <message>
        <source>Numeric ID is already in use(%1).</source>
        <translation>会议号已被使用(%1)。</translation>
    </message>
    <message>
        <source>Invalid meeting time(%1).</source>
        <translation>无效的会议时间(%1)。</translation>
    </message>
    <message>
        <source>Invalid meeting ID(%1).</source>
        <translation>无效的会议号(%1)。</translation>
    </message>
    <message>
        <source>No meeting port resources available(%1).</source>
        <translation>没有可用的会议端口资源(%1)。</translation>
    </message>
    <message>
        <source>Not found applicable Gateway(%1).</source>
        <translation>未找到可用的网关(%1)。</translation>
    </message>
    <message>
        <source>Failed to connect to MRU(%1).</source>
        <translation>连接 MRU 失败(%1)。</translation>
    </message>
    <message>
        <source>Duplicated name(%1).</source>
        <translation>名称重复(%1)。</translation>
    </message>
    <message>
        <source>Not in lecture mode(%1).</source>
        <translation>不在演讲模式(%1)。</translation>
    </message>
    <message>
        <source>Failed to mute all participants(%1).</source>
        <translation>全体静音失败(%1)。</translation>
    </message>
    <message>
        <source>Failed to connect participant(%1).</source>
        <translation>连接参会者失败(%1)。</translation>
    </message>
    <message>
        <source>Failed to disconnect participant(%1).</source>
        <translation>断开参会者失败(%1)。</translation>
    </message>
    <message>
        <source>Failed to set layout(%1).</source>
        <translation>设置布局失败(%1)。</translation>
    </message>
    <message>
        <source>Failed to set subtitles(%1).</source>
        <translation>设置字幕失败(%1)。</translation>
    </message>
    <message>
        <source>Failed to mute participant(%1).</source>
        <translation>静音参会者失败(%1)。</translation>
    </message>
    <message>
        <source>Failed to delete participant(%1).</source>
        <translation>删除参会者失败(%1)。</translation>
    </message>
    <message>
        <source>Failed to invite AVC endpoint(%1).</source>
        <translation>邀请 AVC 终端失败(%1)。</translation>
    </message>
    <message>
        <source>Failed to invite SVC endpoint(%1).</source>
        <translation>邀请 SVC 终端失败(%1)。</translation>
    </message>
    <message>
        <source>Meeting room is not available(%1).</source>
        <translation>会议室不可用(%1)。</translation>
    </message>
    <message>
        <source>Failed to create numeric ID(%1).</source>
        <translation>创建会议号失败(%1)。</translation>
    </message>
    <message>
        <source>Failed to find the meeting profile named SVC(%1).</source>
        <translation>未找到名为 SVC 的会议模板(%1)。</translation>
    </message>
    <message>
        <source>Failed to prolong meeting(%1).</source>
        <translation>会议延长失败(%1)。</translation>
    </message>
    <message>
        <source>Invalid meeting control request(%1).</source>
        <translation>无效的会控请求(%1)。</translation>
    </message>
    <message>
        <source>Name already in use(%1).</source>
        <translation>名称已被使用(%1)。</translation>
    </message>
    <message>
        <source>Endpoint name can not be blank(%1).</source>
        <translation>终端名称不能为空(%1)。</translation>
    </message>
    <message>
        <source>Endpoint call mode can not be blank(%1).</source>
        <translation>终端呼叫模式不能为空(%1)。</translation>
    </message>
    <message>
        <source>Endpoint SIP username can not be blank(%1).</source>
        <translation>终端 SIP 用户名不能为空(%1)。</translation>
    </message>
    <message>
        <source>Endpoint SIP password can not be blank(%1).</source>
        <translation>终端 SIP 密码不能为空(%1)。</translation>
    </message>
    <message>
        <source>Endpoint IP address can not be blank(%1).</source>
        <translation>终端 IP 地址不能为空(%1)。</translation>
    </message>
    <message>
        <source>Invalid SIP username(%1).</source>
        <translation>无效的 SIP 用户名(%1)。</translation>
    </message>
    <message>
        <source>Invalid IP address(%1).</source>
        <translation>无效的 IP 地址(%1)。</translation>
    </message>
    <message>
        <source>The specified endpoint does not exist(%1).</source>
        <translation>指定的终端不存在(%1)。</translation>
    </message>
    <message>
        <source>E.164 number of the endpoint has been used(%1).</source>
        <translation>终端的 E.164 号码已被使用(%1)。</translation>
    </message>
    <message>
        <source>Endpoint device serial number already exists, please re-enter(%1).</source>
        <translation>终端设备序列号已存在，请重新输入(%1)。</translation>
    </message>
    <message>
        <source>SIP username has been registered(%1).</source>
        <translation>SIP 用户名已被注册(%1)。</translation>
    </message>
    <message>
        <source>Endpoint E164 number is invalid(%1).</source>
        <translation>终端 E164 号码无效(%1)。</translation>
    </message>
    <message>
        <source>Endpoint is not existed(%1).</source>
        <translation>终端不存在(%1)。</translation>
    </message>
    <message>
        <source>Endpoint configuration file is not existed(%1).</source>
        <translation>终端配置文件不存在(%1)。</translation>
    </message>
    <message>
        <source>The following device serial numbers have been assigned:%1(%2)</source>
        <translation>以下设备序列号已被分配：%1(%2)</translation>
    </message>
    <message>
        <source>Can not delete a user who is in a reserved meeting(%1).</source>
        <translation>不能删除在预约会议中的用户(%1)。</translation>
    </message>
    <message>
        <source>User password can not be blank(%1).</source>
        <translation>用户密码不能为空(%1)。</translation>
    </message>
    <message>
        <source>Username can not be blank(%1).</source>
        <translation>用户名不能为空(%1)。</translation>
    </message>
    <message>
        <source>User display name can not be blank(%1).</source>
        <translation>用户显示名不能为空(%1)。</translation>
    </message>
    <message>
        <source>Invalid user email(%1).</source>
        <translation>无效的用户邮箱(%1)。</translation>
    </message>
    <message>
        <source>Invalid user cellphone number(%1).</source>
        <translation>无效的用户手机号码(%1)。</translation>
    </message>
    <message>
        <source>Original password is wrong(%1).</source>
        <translation>原密码错误(%1)。</translation>
    </message>
    <message>
        <source>Duplicate email name(%1).</source>
        <translation>邮箱重复(%1)。</translation>
    </message>
    <message>
        <source>Duplicate cellphone number(%1).</source>
        <translation>手机号码重复(%1)。</translation>
    </message>
    <message>
        <source>Duplicate username(%1).</source>
        <translation>用户名重复(%1)。</translation>
    </message>
    <message>
        <source>Invalid meeting room max capacity(%1).</source>
        <translation>无效的会议室最大容量(%1)。</translation>
    </message>
    <message>
        <source>Should assign department to department administrator(%1).</source>
        <translation>应为部门管理员分配部门(%1)。</translation>
    </message>
    <message>
        <source>User email can not be blank(%1).</source>
        <translation>用户邮箱不能为空(%1)。</translation>
    </message>
    <message>
        <source>User cellphone number can not be blank(%1).</source>
        <translation>用户手机号码不能为空(%1)。</translation>
    </message>
    <message>
        <source>Not organization administrator(%1).</source>
        <translation>不是组织管理员(%1)。</translation>
    </message>
    <message>
        <source>This company does not exist(%1).</source>
        <translation>该企业不存在(%1)。</translation>
    </message>
    <message>
        <source>Short name of this company has been used(%1).</source>
        <translation>该企业简称已被使用(%1)。</translation>
    </message>
    <message>
        <source>Full name of this company has been used(%1).</source>
        <translation>该企业全称已被使用(%1)。</translation>
    </message>
    <message>
        <source>This company is not empty, not allowed to delete. Please clear the users or endpoints of this company first(%1).</source>
        <translation>该企业不为空，不允许删除，请先清除该企业的用户或终端(%1)。</translation>
    </message>
    <message>
        <source>Short name of the company can not be blank(%1).</source>
        <translation>企业简称不能为空(%1)。</translation>
    </message>
    <message>
        <source>The company&apos;s validity period has expired. Please contact your administrator.(%1).</source>
        <translation>企业有效期已过，请联系管理员。(%1)。</translation>
    </message>
    <message>
        <source>This agent is in use(%1).</source>
        <translation>该代理商正在使用(%1)。</translation>
    </message>
    <message>
        <source>Short name of this agent has been used(%1).</source>
        <translation>该代理商简称已被使用(%1)。</translation>
    </message>
    <message>
        <source>Full name of this agent has been used(%1).</source>
        <translation>该代理商全称已被使用(%1)。</translation>
    </message>
    <message>
        <source>The agent doesn’t exist(%1).</source>
        <translation>该代理商不存在(%1)。</translation>
    </message>
    <message>
        <source>Agent is not empty(%1).</source>
        <translation>代理商不为空(%1)。</translation>
    </message>
    <message>
        <source>This meeting room is already expired(%1).</source>
        <translation>该会议室已过期(%1)。</translation>
    </message>
    <message>
        <source>Not found applicable room(%1).</source>
        <translation>未找到可用的会议室(%1)。</translation>
    </message>
    <message>
        <source>Meeting room is already in use(%1).</source>
        <translation>会议室已在使用(%1)。</translation>
    </message>
    <message>
        <source>This meeting room number is already in use(%1).</source>
        <translation>该会议室号已被使用(%1)。</translation>
    </message>
    <message>
        <source>Capacity of this conf room exceeds limit(%1).</source>
        <translation>该会议室容量超出限制(%1)。</translation>
    </message>
    <message>
        <source>Invalid meeting room capacity(%1).</source>
        <translation>无效的会议室容量(%1)。</translation>
    </message>
    <message>
        <source>Invalid meeting room number(%1).</source>
        <translation>无效的会议室号(%1)。</translation>
    </message>
    <message>
        <source>Room is not existed(%1).</source>
        <translation>会议室不存在(%1)。</translation>
    </message>
    <message>
        <source>Can not delete a department with subordinate department(%1).</source>
        <translation>不能删除有下级部门的部门(%1)。</translation>
    </message>
    <message>
        <source>Can not delete a department which has users or endpoints(%1).</source>
        <translation>不能删除有用户或终端的部门(%1)。</translation>
    </message>
    <message>
        <source>ACS configuration not valid(%1).</source>
        <translation>ACS 配置无效(%1)。</translation>
    </message>
    <message>
        <source>The WeChat account has not yet been bound to any user(%1).</source>
        <translation>该微信账号尚未绑定任何用户(%1)。</translation>
    </message>
    <message>
        <source>The check-in no longer exists(%1).</source>
        <translation>该签到已不存在(%1)。</translation>
    </message>
    <message>
        <source>You can only sign in once(%1).</source>
        <translation>您只能签到一次(%1)。</translation>
    </message>
    <message>
        <source>The check-in has ended(%1).</source>
        <translation>签到已结束(%1)。</translation>
    </message>
    <message>
        <source>Invalid meeting ID or meeting has not started yet, please double check(%1).</source>
        <translation>会议号无效或会议尚未开始，请核对(%1)。</translation>
    </message>
    <message>
        <source>Login failed. Please try again later(%1).</source>
        <translation>登录失败，请稍后重试(%1)。</translation>
    </message>
    <message>
        <source>Invalid user name or password(%1).</source>
        <translation>用户名或密码无效(%1)。</translation>
    </message>
    <message>
        <source>Network unavailable. Please check and try again(%1).</source>
        <translation>网络不可用，请检查后重试(%1)。</translation>
    </message>
    <message>
        <source>Meeting ended or terminated by meeting host(%1).</source>
        <translation>会议已结束或被主持人结束(%1)。</translation>
    </message>
    <message>
        <source>Join failed due to the meeting enables specific encryption(%1).</source>
        <translation>会议启用了特定加密，加入失败(%1)。</translation>
    </message>
    <message>
        <source>Invalid username(%1).</source>
        <translation>无效的用户名(%1)。</translation>
    </message>
    <message>
        <source>Invalid user ID(%1).</source>
        <translation>无效的用户 ID(%1)。</translation>
    </message>
    <message>
        <source>Invalid device ID(%1).</source>
        <translation>无效的设备 ID(%1)。</translation>
    </message>
    <message>
        <source>Invalid endpoint(%1).</source>
        <translation>无效的终端(%1)。</translation>
    </message>
    <message>
        <source>The called cloud platform is not activated(%1).</source>
        <translation>被叫云平台未激活(%1)。</translation>
    </message>
    <message>
        <source>Call timeout, please retry(%1).</source>
        <translation>呼叫超时，请重试(%1)。</translation>
    </message>
    <message>
        <source>There is no meeting room bound to the called group(%1).</source>
        <translation>被叫群组未绑定会议室(%1)。</translation>
    </message>
    <message>
        <source>Meeting room expired(%1).</source>
        <translation>会议室已过期(%1)。</translation>
    </message>
    <message>
        <source>Meeting room is full(%1).</source>
        <translation>会议室已满(%1)。</translation>
    </message>
    <message>
        <source>Unable to activate the room due to has an upcoming meeting(%1).</source>
        <translation>会议室即将有会议，无法激活(%1)。</translation>
    </message>
    <message>
        <source>There is no signaling IP in MRU(%1).</source>
        <translation>MRU 中没有信令 IP(%1)。</translation>
    </message>
    <message>
        <source>The media resource is not available(%1).</source>
        <translation>媒体资源不可用(%1)。</translation>
    </message>
    <message>
        <source>The number of participants has reached the limit(%1).</source>
        <translation>参会人数已达上限(%1)。</translation>
    </message>
    <message>
        <source>The number of participants has reached the organization limit(%1).</source>
        <translation>参会人数已达组织上限(%1)。</translation>
    </message>
    <message>
        <source>The number of participants has reached the platform limit(%1).</source>
        <translation>参会人数已达平台上限(%1)。</translation>
    </message>
    <message>
        <source>The audio number of gateway reaches the maxinum(%1).</source>
        <translation>网关音频数已达上限(%1)。</translation>
    </message>
    <message>
        <source>The video number of gateway reaches the maxinum(%1).</source>
        <translation>网关视频数已达上限(%1)。</translation>
    </message>
    <message>
        <source>Only the owner can activate the meeting room(%1).</source>
        <translation>只有所有者可以激活会议室(%1)。</translation>
    </message>
    <message>
        <source>This meeting room does not allow anonymous calls(%1).</source>
        <translation>该会议室不允许匿名呼叫(%1)。</translation>
    </message>
    <message>
        <source>Service exception(%1).</source>
        <translation>服务异常(%1)。</translation>
    </message>
    <message>
        <source>Call failed due to the party is in call(%1).</source>
        <translation>对方正在通话中，呼叫失败(%1)。</translation>
    </message>
    <message>
        <source>The other party is not online(%1).</source>
        <translation>对方不在线(%1)。</translation>
    </message>
    <message>
        <source>The call has been answered by another agent(%1).</source>
        <translation>该呼叫已被其他坐席接听(%1)。</translation>
    </message>
    <message>
        <source>Join failed, conference is locked(%1).</source>
        <translation>加入失败，会议已锁定(%1)。</translation>
    </message>
    <message>
        <source>The calling frequency is too high, please wait a few seconds(%1).</source>
        <translation>呼叫过于频繁，请稍等几秒(%1)。</translation>
    </message>
    <message>
        <source>Only the company internal users are allowed to join(%1).</source>
        <translation>仅允许企业内部用户加入(%1)。</translation>
    </message>
    <message>
        <source>Only invitees are allowed to join(%1).</source>
        <translation>仅允许受邀者加入(%1)。</translation>
    </message>
    <message>
        <source>No time slice to activate the template(%1).</source>
        <translation>没有可用时间段激活模板(%1)。</translation>
    </message>
    <message>
        <source>The number of waiting customers served by this hotline has reached the limit, please try later(%1).</source>
        <translation>该热线的等待客户数已达上限，请稍后再试(%1)。</translation>
    </message>
    <message>
        <source>The hotline has no agents yet(%1).</source>
        <translation>该热线尚无坐席(%1)。</translation>
    </message>
    <message>
        <source>Hotline has not been activated(%1).</source>
        <translation>热线尚未激活(%1)。</translation>
    </message>
    <message>
        <source>The hotline has no online agent yet(%1).</source>
        <translation>该热线尚无在线坐席(%1)。</translation>
    </message>
    <message>
        <source>Not allowed to join this meeting(%1).</source>
        <translation>不允许加入该会议(%1)。</translation>
    </message>
    <message>
        <source>Panelist room is full. Please contact the host.</source>
        <translation>嘉宾室已满，请联系主持人。</translation>
    </message>
    <message>
        <source>The number of attendees has reached the limit of this meeting.</source>
        <translation>观众人数已达本会议上限。</translation>
    </message>
    <message>
        <source>The number of attendees has reached the limit.</source>
        <translation>观众人数已达上限。</translation>
    </message>
    <message>
        <source>No suitable media gateway(%1).</source>
        <translation>没有合适的媒体网关(%1)。</translation>
    </message>
    <message>
        <source>Not allowed to P2P call(%1).</source>
        <translation>不允许点对点呼叫(%1)。</translation>
    </message>
    <message>
        <source>Account Log-Out</source>
        <translation>账号退出</translation>
    </message>
    <message>
        <source>You have logged in with another device (%1), the current device has been logged out.</source>
        <translation>您已在另一台设备 (%1) 上登录，当前设备已退出登录。</translation>
    </message>
    <message>
        <source>Switch to video mode failed.</source>
        <translation>切换到视频模式失败。</translation>
    </message>
    <message>
        <source>Session expired, please login again(%1).</source>
        <translation>会话已过期，请重新登录(%1)。</translation>
    </message>
    <message>
        <source>Server error, code: %1</source>
        <translation>服务器错误，错误码：%1</translation>
    </message>
    <message>
        <source>Invalid meeting ID.</source>
        <translation>无效的会议号。</translation>
    </message>
    <message>
        <source>Incorrect account or password.</source>
        <translation>账号或密码错误。</translation>
    </message>
    <message>
        <source>Failed to log in(%1).</source>
        <translation>登录失败(%1)。</translation>
    </message>
    <message>
        <source>Call error, code: %1</source>
        <translation>呼叫错误，错误码：%1</translation>
    </message>
    <message>
        <source>Unknown error(%1_%2)</source>
        <translation>未知错误(%1_%2)</translation>
    </message>
    <message>
        <source>This contact can not be called: no user ID.</source>
        <translation>无法呼叫该联系人：没有用户 ID。</translation>
    </message>
    <message>
        <source>Join a Meeting</source>
        <translation>加入会议</translation>
    </message>
    <message>
        <source>Display name</source>
        <translation>显示名称</translation>
    </message>
    <message>
        <source>Invalid display name.</source>
        <translation>无效的显示名称。</translation>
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
    <name>zv_app::views::CSystemTray</name>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
    <message>
        <source>Show Window</source>
        <translation>显示窗口</translation>
    </message>
    <message>
        <source>Leave Meeting</source>
        <translation>离开会议</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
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
