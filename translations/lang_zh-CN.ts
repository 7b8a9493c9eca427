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
    <name>CContainerSettingsFormWidget</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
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
    <name>CJoinConfListItemWidget</name>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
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
    <name>CNumberButton</name>
    <message>
        <source>Manage</source>
        <translation>管理</translation>
    </message>
    <message>
        <source>Attendee</source>
        <translation>观众</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>成员</translation>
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
    <name>CSettingsForm</name>
    <message>
        <source>Call Rate</source>
        <translation>呼叫速率</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Snap Path</source>
        <translation>快照路径</translation>
    </message>
    <message>
        <source>Change Path</source>
        <translation>更改路径</translation>
    </message>
    <message>
        <source>Site name size</source>
        <translation>会场名称大小</translation>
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
        <source>Keep logged in</source>
        <translation>保持登录</translation>
    </message>
    <message>
        <source>Answer incoming calls automatically</source>
        <translation>自动接听来电</translation>
    </message>
    <message>
        <source>Automatic save a snapshot when close whiteboard</source>
        <translation>关闭白板时自动保存快照</translation>
    </message>
    <message>
        <source>Use a separate window when viewing the video content shared by others</source>
        <translation>查看他人共享的内容时使用单独窗口</translation>
    </message>
    <message>
        <source>Not recommended to turn on with single monitor.</source>
        <translation>单显示器时不建议开启。</translation>
    </message>
    <message>
        <source>Hide participant&apos;s names automatically</source>
        <translation>自动隐藏参会者名称</translation>
    </message>
    <message>
        <source>If checked, the site name of participant is hidden automatically.</source>
        <translation>勾选后，参会者的会场名称将自动隐藏。</translation>
    </message>
    <message>
        <source>Disable prompt</source>
        <translation>禁用提示</translation>
    </message>
    <message>
        <source>If checked, prompt information such as network status is not popup after joining conference.</source>
        <translation>勾选后，入会后不再弹出网络状态等提示信息。</translation>
    </message>
    <message>
        <source>Full screen when entering a meeting</source>
        <translation>入会后全屏显示</translation>
    </message>
    <message>
        <source>No confirmation when the meeting manager unmute</source>
        <translation>会议管理员解除静音时无需确认</translation>
    </message>
    <message>
        <source>DisableTime</source>
        <translation>标注消失时间</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>摄像头</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Enable high frame rate video</source>
        <translation>启用高帧率视频</translation>
    </message>
    <message>
        <source>If checked, the high frame rate 25fps is preferred in video transfer.</source>
        <translation>勾选后，视频传输优先使用25fps高帧率。</translation>
    </message>
    <message>
        <source>Support 1080p</source>
        <translation>支持1080p</translation>
    </message>
    <message>
        <source>Enable hard encode</source>
        <translation>启用硬件编码</translation>
    </message>
    <message>
        <source>Enable hard decode</source>
        <translation>启用硬件解码</translation>
    </message>
    <message>
        <source>Mirror my video</source>
        <translation>镜像我的视频</translation>
    </message>
    <message>
        <source>Render Type</source>
        <translation>渲染方式</translation>
    </message>
    <message>
        <source>It needs to restart to switch the render type.</source>
        <translation>切换渲染方式需要重启应用。</translation>
    </message>
    <message>
        <source>OpenGL</source>
        <translation>OpenGL</translation>
    </message>
    <message>
        <source>OpenGL ES</source>
        <translation>OpenGL ES</translation>
    </message>
    <message>
        <source>QImage</source>
        <translation>QImage</translation>
    </message>
    <message>
        <source>Direct3D12</source>
        <translation>Direct3D12</translation>
    </message>
    <message>
        <source>The maximum displayed participants in gallery mode</source>
        <translation>画廊模式下最多显示的参会者人数</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>麦克风</translation>
    </message>
    <message>
        <source>Input volume</source>
        <translation>输入音量</translation>
    </message>
    <message>
        <source>Audio coding gain</source>
        <translation>音频编码增益</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>扬声器</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>测试</translation>
    </message>
    <message>
        <source>Click to play a test sound.</source>
        <translation>点击播放测试声音。</translation>
    </message>
    <message>
        <source>Howling suppression</source>
        <translation>啸叫抑制</translation>
    </message>
    <message>
        <source>Suppresses the howling of a microphone placed near a speaker.</source>
        <translation>抑制麦克风靠近扬声器时产生的啸叫。</translation>
    </message>
    <message>
        <source>Device built-in audio processing</source>
        <translation>设备内置音频处理</translation>
    </message>
    <message>
        <source>Noise reduction</source>
        <translation>降噪</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>Music mode which suitable for sound quality sensitive scenarios.</source>
        <translation>音乐模式，适用于对音质敏感的场景。</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Background noise reduction</source>
        <translation>背景噪声消除</translation>
    </message>
    <message>
        <source>Noise reduction level</source>
        <translation>降噪等级</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>For mild noise, e.g. computer fan.</source>
        <translation>适用于轻微噪声，如电脑风扇声。</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>For moderate noise, e.g. keyboard tapping.</source>
        <translation>适用于中等噪声，如键盘敲击声。</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>For severe noise, e.g. clapping.</source>
        <translation>适用于较强噪声，如鼓掌声。</translation>
    </message>
    <message>
        <source>Enhanced</source>
        <translation>增强</translation>
    </message>
    <message>
        <source>For more complex ambient noise scenarios.</source>
        <translation>适用于更复杂的环境噪声场景。</translation>
    </message>
    <message>
        <source>No report currently</source>
        <translation>暂无报告</translation>
    </message>
    <message>
        <source>Please log in to check report</source>
        <translation>请登录后查看报告</translation>
    </message>
    <message>
        <source>View Details</source>
        <translation>查看详情</translation>
    </message>
    <message>
        <source>Please make a call to view more data.</source>
        <translation>请发起呼叫以查看更多数据。</translation>
    </message>
    <message>
        <source>Route Select</source>
        <translation>线路选择</translation>
    </message>
    <message>
        <source>Network detection</source>
        <translation>网络检测</translation>
    </message>
    <message>
        <source>Click to start detection</source>
        <translation>点击开始检测</translation>
    </message>
    <message>
        <source>Start detection</source>
        <translation>开始检测</translation>
    </message>
    <message>
        <source>Detecting your network</source>
        <translation>正在检测您的网络</translation>
    </message>
    <message>
        <source>It takes a while to detect the network, please be patient.</source>
        <translation>网络检测需要一些时间，请耐心等待。</translation>
    </message>
    <message>
        <source>Network Detection Failed</source>
        <translation>网络检测失败</translation>
    </message>
    <message>
        <source>Redetect</source>
        <translation>重新检测</translation>
    </message>
    <message>
        <source>SOCKET 5 proxy settings</source>
        <translation>SOCKET 5 代理设置</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP地址</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>必填</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>选填</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Enable proxy</source>
        <translation>启用代理</translation>
    </message>
    <message>
        <source>After modifying the proxy settings,  please restart the app for changes to take effect.</source>
        <translation>修改代理设置后，请重启应用使其生效。</translation>
    </message>
    <message>
        <source>Display Mode</source>
        <translation>显示模式</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>字体大小</translation>
    </message>
    <message>
        <source>Display Position</source>
        <translation>显示位置</translation>
    </message>
    <message>
        <source>Fore/Background</source>
        <translation>前景/背景色</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>Beautify</source>
        <translation>美颜</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Virtual Backgrounds</source>
        <translation>虚拟背景</translation>
    </message>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>反馈</translation>
    </message>
    <message>
        <source>Service Agreement</source>
        <translation>服务协议</translation>
    </message>
    <message>
        <source>and</source>
        <translation>和</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>隐私政策</translation>
    </message>
    <message>
        <source>COPYRIGHT_FULL_STRING</source>
        <translation>版权所有 © Quorvane。保留所有权利。</translation>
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
    <name>CWebreportDetailsDlg</name>
    <message>
        <source>Details</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>Copy Results</source>
        <translation>复制结果</translation>
    </message>
</context>
<context>
    <name>CWidgetContents</name>
    <message>
        <source>Screen %1</source>
        <translation>屏幕 %1</translation>
    </message>
    <message>
        <source>WhiteBoard</source>
        <translation>白板</translation>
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
    <name>zv_app::views::CAudioModeWidget</name>
    <message>
        <source>Switch to Video</source>
        <translation>切换到视频</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CChangeNameWidget</name>
    <message>
        <source>Rename</source>
        <translation>改名</translation>
    </message>
    <message>
        <source>Enter a new display name</source>
        <translation>请输入新的显示名称</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Sure</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Username can&apos;t be blank.</source>
        <translation>用户名不能为空。</translation>
    </message>
    <message>
        <source>Failed to change the display name, please try again.</source>
        <translation>修改显示名称失败，请重试。</translation>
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
    <name>zv_app::views::CChatDlg</name>
    <message>
        <source>Chat</source>
        <translation>聊天</translation>
    </message>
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
    <name>zv_app::views::CCheckInDlg</name>
    <message>
        <source>Stop sharing to check in</source>
        <translation>停止共享并签到</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CCheckInInfoWidget</name>
    <message>
        <source>Check In record</source>
        <translation>签到记录</translation>
    </message>
    <message>
        <source>Check-in Record(%1)</source>
        <translation>签到记录(%1)</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CConfExtendDlg</name>
    <message>
        <source>Extend</source>
        <translation>延长会议</translation>
    </message>
    <message>
        <source>Time: </source>
        <translation>时间：</translation>
    </message>
    <message>
        <source>Are you sure to extend </source>
        <translation>确定要延长</translation>
    </message>
    <message>
        <source>30 minutes?</source>
        <translation>30 分钟吗？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Sure</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Failed to extend the meeting.</source>
        <translation>延长会议失败。</translation>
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
    <name>zv_app::views::CConferenceWebinarInfoWidget</name>
    <message>
        <source>Meeting ID</source>
        <translation>会议号</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Panelist Link</source>
        <translation>嘉宾链接</translation>
    </message>
    <message>
        <source>Attendee Link</source>
        <translation>观众链接</translation>
    </message>
    <message>
        <source>Panelist Message</source>
        <translation>嘉宾邀请信息</translation>
    </message>
    <message>
        <source>Attendee Message</source>
        <translation>观众邀请信息</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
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
    <message>
        <source>No package installer was found on this system. The update package is at %1</source>
        <translation>未找到软件包安装程序。更新包位于 %1</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CExtendTipsWidget</name>
    <message>
        <source>%1 minutes left to the end of the meeting, do you want to extend the meeting time?</source>
        <translation>距离会议结束还有 %1 分钟，是否延长会议时间？</translation>
    </message>
    <message>
        <source>Extend</source>
        <translation>延长</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CHomeDlg</name>
    <message>
        <source>Join Conf</source>
        <translation>加入会议</translation>
    </message>
    <message>
        <source>PROD_NAME</source>
        <translation>Quorvane</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Meetings</source>
        <translation>会议</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>通讯录</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>This contact can not be called: no user ID.</source>
        <translation>无法呼叫该联系人：没有用户 ID。</translation>
    </message>
    <message>
        <source>Your password has %1 days to expire. Please consider changing it as soon as possible.</source>
        <translation>您的密码将在 %1 天后过期，请尽快修改。</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>注意</translation>
    </message>
    <message>
        <source>Are you sure you want to quit the app?</source>
        <translation>确定要退出应用吗？</translation>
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
        <translation>发起会议</translation>
    </message>
    <message>
        <source>Random number</source>
        <translation>随机会议号</translation>
    </message>
    <message>
        <source>Username in meeting</source>
        <translation>会中显示名称</translation>
    </message>
    <message>
        <source>Join Options</source>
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
        <source>Start</source>
        <translation>开始会议</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>语音入会</translation>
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
    <name>zv_app::views::CInviteTipsWidget</name>
    <message>
        <source>Invite more participants.</source>
        <translation>邀请更多参会者。</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CJoinConfDisplayNameDlg</name>
    <message>
        <source>Join a Meeting</source>
        <translation>加入会议</translation>
    </message>
    <message>
        <source>Username in meeting</source>
        <translation>会中显示名称</translation>
    </message>
    <message>
        <source>Join Options</source>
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
        <source>Server: %1</source>
        <translation>服务器：%1</translation>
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
        <translation>会议号（可加 *密码）</translation>
    </message>
    <message>
        <source>Join a Meeting</source>
        <translation>加入会议</translation>
    </message>
    <message>
        <source>Username in meeting</source>
        <translation>会中显示名称</translation>
    </message>
    <message>
        <source>Join Options</source>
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
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Invalid meeting ID.</source>
        <translation>会议号无效。</translation>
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
    <name>zv_app::views::CLayoutCellCoverDlg</name>
    <message>
        <source>%1&apos;s Screen Sharing</source>
        <translation>%1的屏幕共享</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLayoutManageDlg</name>
    <message>
        <source>Not allowed to change layout</source>
        <translation>不允许更改布局</translation>
    </message>
    <message>
        <source>The screen is locked. Click Unlock at the upper left corner to unlock the screen.</source>
        <translation>画面已锁定。点击左上角的解锁即可解锁画面。</translation>
    </message>
    <message>
        <source>The screen is unlocked.</source>
        <translation>画面已解锁。</translation>
    </message>
    <message>
        <source>Face check-in</source>
        <translation>人脸签到</translation>
    </message>
    <message>
        <source>Check In</source>
        <translation>签到</translation>
    </message>
    <message>
        <source>You are muted, other participants won&apos;t hear you.</source>
        <translation>您已静音，其他参会者听不到您的声音。</translation>
    </message>
    <message>
        <source>You are unmuted, other participants can hear you now.</source>
        <translation>您已解除静音，其他参会者现在可以听到您的声音。</translation>
    </message>
    <message>
        <source>Speech request has been sent</source>
        <translation>发言申请已发送</translation>
    </message>
    <message>
        <source>The host request has been sent, please hold on.</source>
        <translation>主持人申请已发送，请稍候。</translation>
    </message>
    <message>
        <source>Sharing could not be stopped. Your screen may still be shared.</source>
        <translation>无法停止共享，您的屏幕可能仍在共享中。</translation>
    </message>
    <message>
        <source>The request for sending conent is denied due to lack of permission.</source>
        <translation>由于缺少权限，发送内容的请求被拒绝。</translation>
    </message>
    <message>
        <source>Network is poor, may impact the meeting experience.</source>
        <translation>网络较差，可能影响会议体验。</translation>
    </message>
    <message>
        <source>Not allowed to unmute.</source>
        <translation>不允许解除静音。</translation>
    </message>
    <message>
        <source>The computer is in poor performance now, will impact your meeting experience.</source>
        <translation>电脑当前性能较差，将影响您的会议体验。</translation>
    </message>
    <message>
        <source>The microphone is not working.</source>
        <translation>麦克风无法正常工作。</translation>
    </message>
    <message>
        <source>The loudspeaker is not working.</source>
        <translation>扬声器无法正常工作。</translation>
    </message>
    <message>
        <source>The camera is not working.</source>
        <translation>摄像头无法正常工作。</translation>
    </message>
    <message>
        <source>Microphone in use: </source>
        <translation>正在使用的麦克风：</translation>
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
    <name>zv_app::views::CLayoutPeopleSettingDlg</name>
    <message>
        <source>The screen is locked. Click Unlock at the upper left corner to unlock the screen.</source>
        <translation>画面已锁定。点击左上角的解锁即可解锁画面。</translation>
    </message>
    <message>
        <source>The screen is unlocked.</source>
        <translation>画面已解锁。</translation>
    </message>
    <message>
        <source>Not allowed to change layout</source>
        <translation>不允许更改布局</translation>
    </message>
    <message>
        <source>Failed to stop sharing. Your screen may still be shared.</source>
        <translation>停止共享失败，您的屏幕可能仍在共享中。</translation>
    </message>
    <message>
        <source>The request for sending conent is denied due to lack of permission.</source>
        <translation>由于缺少权限，发送内容的请求被拒绝。</translation>
    </message>
    <message>
        <source>Network is not stable now, it may impact your conferencing experience.</source>
        <translation>网络不稳定，可能会影响您的会议体验。</translation>
    </message>
    <message>
        <source>Network is in very poor status, recommend checking network or switching to better network.</source>
        <translation>网络状况很差，建议检查网络或切换到更好的网络。</translation>
    </message>
    <message>
        <source>Network bandwidth is insufficient, it may impact your conferencing experience.</source>
        <translation>网络带宽不足，可能会影响您的会议体验。</translation>
    </message>
    <message>
        <source>Network bandwidth is in serious shortage, recommend checking network bandwidth or switching to better network.</source>
        <translation>网络带宽严重不足，建议检查网络带宽或切换到更好的网络。</translation>
    </message>
    <message>
        <source>Not allowed to unmute.</source>
        <translation>不允许解除静音。</translation>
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
    <name>zv_app::views::CLayoutStatusDlg</name>
    <message>
        <source>Cancel pinned video</source>
        <translation>取消锁定视频</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>录制</translation>
    </message>
    <message>
        <source>%1 is speaking</source>
        <translation>%1 正在讲话</translation>
    </message>
    <message>
        <source>Live On</source>
        <translation>直播中</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLayoutTitlebarDlg</name>
    <message>
        <source>Meeting Info</source>
        <translation>会议信息</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLayoutToolbarDlg</name>
    <message>
        <source>Leave</source>
        <translation>离开会议</translation>
    </message>
    <message>
        <source>Hang Up</source>
        <translation>挂断</translation>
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
        <source>Share</source>
        <translation>共享</translation>
    </message>
    <message>
        <source>Invite</source>
        <translation>邀请</translation>
    </message>
    <message>
        <source>Raise Hand</source>
        <translation>举手</translation>
    </message>
    <message>
        <source>Enable Drawing</source>
        <translation>开始标注</translation>
    </message>
    <message>
        <source>Stop Drawing</source>
        <translation>停止标注</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>布局</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录制</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Audio Mode</source>
        <translation>语音模式</translation>
    </message>
    <message>
        <source>Video Mode</source>
        <translation>视频模式</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>改名</translation>
    </message>
    <message>
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>The speech request could not be sent. Please try again.</source>
        <translation>发言申请未能发出，请重试。</translation>
    </message>
    <message>
        <source>The host request could not be sent. Please try again.</source>
        <translation>主持人申请未能发出，请重试。</translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation>结束会议</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>You are the meeting host. Please consider to designate another host before leaving the meeting.</source>
        <translation>您是会议主持人。离开会议前，请考虑指定其他主持人。</translation>
    </message>
    <message>
        <source>Are you sure to leave the meeting?</source>
        <translation>确定要离开会议吗？</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CLayoutWarningDlg</name>
    <message>
        <source>Network is down, reconnecting...</source>
        <translation>网络已断开，正在重新连接...</translation>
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
    <message>
        <source>Click OK to log in, then you will join the webinar by itself.</source>
        <translation>点击确定登录，登录后将自动加入网络研讨会。</translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation>服务器：%1</translation>
    </message>
    <message>
        <source>Meeting: %1</source>
        <translation>会议：%1</translation>
    </message>
    <message>
        <source>Panelist</source>
        <translation>嘉宾</translation>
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
        <source>Join Options</source>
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
        <source>A link asks to join the meeting %1 on the server %2.
Join the meeting?</source>
        <translation>链接请求加入服务器 %2 上的会议 %1。
是否加入会议？</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>加入</translation>
    </message>
    <message>
        <source>A link asks to join the meeting %1 on the server %2 at once.
Join the meeting? Links from this server that ask to join at once will then join without asking.</source>
        <translation>链接请求立即加入服务器 %2 上的会议 %1。
是否加入会议？此后来自该服务器的立即入会链接将不再询问。</translation>
    </message>
    <message>
        <source>A link asks to call %1 on the server %2.
Call now?</source>
        <translation>链接请求呼叫服务器 %2 上的 %1。
是否立即呼叫？</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>呼叫</translation>
    </message>
    <message>
        <source>A link asks to open %1 on the server %2, but you are signed in to %3.
Sign out and go on?</source>
        <translation>链接请求打开服务器 %2 上的 %1，但您已登录 %3。
是否退出登录并继续？</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>A link asks to sign in to the server %1 with the account it carries and to open %2.
Sign in?</source>
        <translation>链接请求使用其携带的账号登录服务器 %1 并打开 %2。
是否登录？</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CMediaStatisticsDlg</name>
    <message>
        <source>Media Statistics</source>
        <translation>媒体统计</translation>
    </message>
    <message>
        <source>Media Direction</source>
        <translation>媒体方向</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>编解码</translation>
    </message>
    <message>
        <source>Line Rate
(Kbps)</source>
        <translation>线路速率
(Kbps)</translation>
    </message>
    <message>
        <source>Actual Line Rate
(Kbps)</source>
        <translation>实际线路速率
(Kbps)</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Frame Rate
(Fps)</source>
        <translation>帧率
(Fps)</translation>
    </message>
    <message>
        <source>Packet Lost Rate</source>
        <translation>丢包率</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>加密</translation>
    </message>
    <message>
        <source>Delay(ms)</source>
        <translation>时延(ms)</translation>
    </message>
    <message>
        <source>Jitter(ms)</source>
        <translation>抖动(ms)</translation>
    </message>
    <message>
        <source>Bandwidth
(Kbps)</source>
        <translation>带宽
(Kbps)</translation>
    </message>
    <message>
        <source>Audio In</source>
        <translation>音频接收</translation>
    </message>
    <message>
        <source>Audio Out</source>
        <translation>音频发送</translation>
    </message>
    <message>
        <source>Video In</source>
        <translation>视频接收</translation>
    </message>
    <message>
        <source>Video Out</source>
        <translation>视频发送</translation>
    </message>
    <message>
        <source>Content In</source>
        <translation>内容接收</translation>
    </message>
    <message>
        <source>Content Out</source>
        <translation>内容发送</translation>
    </message>
    <message>
        <source>White Board In</source>
        <translation>白板接收</translation>
    </message>
    <message>
        <source>White Board Out</source>
        <translation>白板发送</translation>
    </message>
    <message>
        <source>Encrypted</source>
        <translation>已加密</translation>
    </message>
    <message>
        <source>Not encrypted</source>
        <translation>未加密</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CMeetingPrompts</name>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>No microphone detected, others will not hear you. Please check the microphone.</source>
        <translation>未检测到麦克风，其他人将听不到您的声音。请检查麦克风。</translation>
    </message>
    <message>
        <source>You can unmute</source>
        <translation>您可以解除静音</translation>
    </message>
    <message>
        <source>The host allowed you to unmute. You can turn on mic now.</source>
        <translation>主持人已允许您解除静音，您现在可以打开麦克风。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Turn On Mic</source>
        <translation>打开麦克风</translation>
    </message>
    <message>
        <source>You are muted, other participants won&apos;t hear you.</source>
        <translation>您已静音，其他参会者听不到您的声音。</translation>
    </message>
    <message>
        <source>You are unmuted, other participants can hear you now.</source>
        <translation>您已解除静音，其他参会者现在可以听到您的声音。</translation>
    </message>
    <message>
        <source>Microphone Muted</source>
        <translation>麦克风已静音</translation>
    </message>
    <message>
        <source>Video is enabled.</source>
        <translation>视频已开启。</translation>
    </message>
    <message>
        <source>Video is stopped.</source>
        <translation>视频已停止。</translation>
    </message>
    <message>
        <source>No microphone device available.</source>
        <translation>没有可用的麦克风设备。</translation>
    </message>
    <message>
        <source>Current microphone: %1</source>
        <translation>当前麦克风：%1</translation>
    </message>
    <message>
        <source>No speaker device available.</source>
        <translation>没有可用的扬声器设备。</translation>
    </message>
    <message>
        <source>Current speaker: %1</source>
        <translation>当前扬声器：%1</translation>
    </message>
    <message>
        <source>No camera device available.</source>
        <translation>没有可用的摄像头设备。</translation>
    </message>
    <message>
        <source>Current camera: %1</source>
        <translation>当前摄像头：%1</translation>
    </message>
    <message>
        <source>Speech request has been sent</source>
        <translation>发言申请已发送</translation>
    </message>
    <message>
        <source>The host request has been sent, please hold on.</source>
        <translation>主持人申请已发送，请稍候。</translation>
    </message>
    <message>
        <source>Check in by clicking OK.</source>
        <translation>点击确定进行签到。</translation>
    </message>
    <message>
        <source>Check In</source>
        <translation>签到</translation>
    </message>
    <message>
        <source>You&apos;re now an attendee.</source>
        <translation>您现在是观众。</translation>
    </message>
    <message>
        <source>The host has made you a panelist</source>
        <translation>主持人已将您设为嘉宾</translation>
    </message>
    <message>
        <source>You&apos;re a panelist of this webinar. You can control mic and camera, share screen, etc.</source>
        <translation>您是本次网络研讨会的嘉宾，可以控制麦克风和摄像头、共享屏幕等。</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>知道了</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CMenuMoreWidget</name>
    <message>
        <source>Chat</source>
        <translation>聊天</translation>
    </message>
    <message>
        <source>Show PIP</source>
        <translation>显示画中画</translation>
    </message>
    <message>
        <source>Raise Hand</source>
        <translation>举手</translation>
    </message>
    <message>
        <source>Audio Mode</source>
        <translation>语音模式</translation>
    </message>
    <message>
        <source>Switch to Video</source>
        <translation>切换到视频</translation>
    </message>
    <message>
        <source>Grouping</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>Extend</source>
        <translation>延长会议</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>改名</translation>
    </message>
    <message>
        <source>Vote</source>
        <translation>投票</translation>
    </message>
    <message>
        <source>Meeting Info</source>
        <translation>会议信息</translation>
    </message>
    <message>
        <source>Statistics Info</source>
        <translation>统计信息</translation>
    </message>
    <message>
        <source>Host Request</source>
        <translation>申请主持人</translation>
    </message>
    <message>
        <source>Check In</source>
        <translation>签到</translation>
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
    <name>zv_app::views::CNetworkreportDataTableWidget</name>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>可用</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>差</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>带宽</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>丢包</translation>
    </message>
    <message>
        <source>Jitter</source>
        <translation>抖动</translation>
    </message>
    <message>
        <source>Round-Trip Time</source>
        <translation>往返时延</translation>
    </message>
    <message>
        <source>Out of order</source>
        <translation>乱序</translation>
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
    <name>zv_app::views::CSelectShareContent</name>
    <message>
        <source>Choose to share content</source>
        <translation>选择共享内容</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>桌面</translation>
    </message>
    <message>
        <source>App window</source>
        <translation>应用窗口</translation>
    </message>
    <message>
        <source>Share Computer Sound</source>
        <translation>共享电脑声音</translation>
    </message>
    <message>
        <source>Preferred Fluency</source>
        <translation>流畅度优先</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>共享</translation>
    </message>
    <message>
        <source>This window cannot be shared. Please choose another one.</source>
        <translation>无法共享此窗口，请选择其他窗口。</translation>
    </message>
    <message>
        <source>The whiteboard could not be shared. Please try again.</source>
        <translation>无法共享白板，请重试。</translation>
    </message>
    <message>
        <source>This screen cannot be shared. Please choose another one.</source>
        <translation>无法共享此屏幕，请选择其他屏幕。</translation>
    </message>
    <message>
        <source>Sharing could not start. Please try again.</source>
        <translation>共享未能开始，请重试。</translation>
    </message>
    <message>
        <source>Other participants will be able to hear the audio being played on your computer</source>
        <translation>其他参会者将能听到您电脑上正在播放的声音</translation>
    </message>
    <message>
        <source>Ensure shared content fluency first</source>
        <translation>优先保证共享内容的流畅度</translation>
    </message>
    <message>
        <source>Some content sources are restricted by administrator.</source>
        <translation>部分内容源已被管理员限制。</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CSettingsForm</name>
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
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音频</translation>
    </message>
    <message>
        <source>Network Report</source>
        <translation>网络报告</translation>
    </message>
    <message>
        <source>Network Detection</source>
        <translation>网络检测</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>代理</translation>
    </message>
    <message>
        <source>Site Name</source>
        <translation>会场名称</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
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
        <translation>不消失</translation>
    </message>
    <message>
        <source>DisableTime_threeSeconds</source>
        <translation>3秒</translation>
    </message>
    <message>
        <source>DisableTime_fiveSeconds</source>
        <translation>5秒</translation>
    </message>
    <message>
        <source>DisableTime_tenSeconds</source>
        <translation>10秒</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>小</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>大</translation>
    </message>
    <message>
        <source>Follow platform settings</source>
        <translation>跟随平台设置</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>顶部</translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>底部</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>版本：%1</translation>
    </message>
    <message>
        <source>(Enabled)</source>
        <translation>（已启用）</translation>
    </message>
    <message>
        <source>Kindly Reminder: These features are primarily used for laboratory evaluation purposes, and may affect the performance. It is not recommended for production environments.</source>
        <translation>温馨提示：这些功能主要用于实验评估，可能影响性能，不建议在生产环境中使用。</translation>
    </message>
    <message>
        <source>You don&apos;t need to select this option unless your audio devices encounter problems, in which case you will need to configure your device&apos;s bulit-in audio processing capabilities. To do this, we recommend that you consult professional help.</source>
        <translation>除非您的音频设备出现问题，否则无需设置此选项；出现问题时需要配置设备的内置音频处理能力，建议向专业人员咨询。</translation>
    </message>
    <message>
        <source>No updates available.</source>
        <translation>没有可用的更新。</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Please select the image</source>
        <translation>请选择图片</translation>
    </message>
    <message>
        <source>Image file(*png *jpg *jpeg)</source>
        <translation>图片文件(*png *jpg *jpeg)</translation>
    </message>
    <message>
        <source>Add failed. The file is not a picture that can be read.</source>
        <translation>添加失败，该文件不是可读取的图片。</translation>
    </message>
    <message>
        <source>Add failed. The maximum supported size is 4800x2880.</source>
        <translation>添加失败，最大支持4800x2880。</translation>
    </message>
    <message>
        <source>Add failed. The picture could not be copied.</source>
        <translation>添加失败，无法复制该图片。</translation>
    </message>
    <message>
        <source>Delete failed. The picture could not be removed.</source>
        <translation>删除失败，无法移除该图片。</translation>
    </message>
    <message>
        <source>Some pictures could not be renumbered; the list was read again.</source>
        <translation>部分图片无法重新编号，已重新读取列表。</translation>
    </message>
    <message>
        <source>Please set the snapshot path</source>
        <translation>请设置快照路径</translation>
    </message>
    <message>
        <source>Look in:</source>
        <translation>查看：</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>文件夹：</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>文件类型：</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Please input a port from 1 to 65535.</source>
        <translation>请输入1到65535之间的端口。</translation>
    </message>
    <message>
        <source>System Default</source>
        <translation>系统默认</translation>
    </message>
    <message>
        <source>No test route</source>
        <translation>无测试线路</translation>
    </message>
    <message>
        <source>Error [%1] occurred, please try again later.</source>
        <translation>发生错误[%1]，请稍后重试。</translation>
    </message>
    <message>
        <source>No network or wireless LAN detected, 
please check your network.</source>
        <translation>未检测到网络或无线局域网，
请检查您的网络。</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>差</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>可用</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Network Reception: </source>
        <translation>网络接收：</translation>
    </message>
    <message>
        <source>Network Sending: </source>
        <translation>网络发送：</translation>
    </message>
    <message>
        <source>Failed to resolve domain, please check if the domain service setting is correct. (Server address: %1)</source>
        <translation>域名解析失败，请检查域名服务设置是否正确。（服务器地址：%1）</translation>
    </message>
    <message>
        <source>Network connection timeout, please check network connection or firewall setting. (Server address: %1)</source>
        <translation>网络连接超时，请检查网络连接或防火墙设置。（服务器地址：%1）</translation>
    </message>
    <message>
        <source>Can not receive bitstream, please check if the firewall among servers and relevant settings is correct.</source>
        <translation>无法接收码流，请检查服务器之间的防火墙及相关设置是否正确。</translation>
    </message>
    <message>
        <source>Please refer to the detail information about error content.</source>
        <translation>请参考详情中的错误内容。</translation>
    </message>
    <message>
        <source>No report currently</source>
        <translation>暂无报告</translation>
    </message>
    <message>
        <source>Network status is normal</source>
        <translation>网络状态正常</translation>
    </message>
    <message>
        <source>Network status is abnormal</source>
        <translation>网络状态异常</translation>
    </message>
    <message>
        <source>No keyring is available: the proxy password is kept only until the application closes.</source>
        <translation>没有可用的密钥环：代理密码仅保留到应用关闭为止。</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CSpeechRequestTipsWidget</name>
    <message>
        <source> attendee is raising hand.</source>
        <translation> 位观众正在举手。</translation>
    </message>
    <message>
        <source> attendees are raising hands.</source>
        <translation> 位观众正在举手。</translation>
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
    <name>zv_app::views::CWarmupInfoWidget</name>
    <message>
        <source>Share</source>
        <translation>分享</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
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
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已复制</translation>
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
    <name>zv_app::views::CWebreportDataTableWidget</name>
    <message>
        <source>Network quality(Audio)</source>
        <translation>网络质量(音频)</translation>
    </message>
    <message>
        <source>Network quality(Audio download packet lost)</source>
        <translation>网络质量(音频下行丢包)</translation>
    </message>
    <message>
        <source>Network quality(Audio upload packet lost)</source>
        <translation>网络质量(音频上行丢包)</translation>
    </message>
    <message>
        <source>Network quality(Audio download jitter)</source>
        <translation>网络质量(音频下行抖动)</translation>
    </message>
    <message>
        <source>Network quality(Audio upload jitter)</source>
        <translation>网络质量(音频上行抖动)</translation>
    </message>
    <message>
        <source>Network quality(Audio delay)</source>
        <translation>网络质量(音频延迟)</translation>
    </message>
    <message>
        <source>Network quality(Video)</source>
        <translation>网络质量(视频)</translation>
    </message>
    <message>
        <source>Network quality(Video download packet lost)</source>
        <translation>网络质量(视频下行丢包)</translation>
    </message>
    <message>
        <source>Network quality(Video upload packet lost)</source>
        <translation>网络质量(视频上行丢包)</translation>
    </message>
    <message>
        <source>Network quality(Video download jitter)</source>
        <translation>网络质量(视频下行抖动)</translation>
    </message>
    <message>
        <source>Network quality(Video upload jitter)</source>
        <translation>网络质量(视频上行抖动)</translation>
    </message>
    <message>
        <source>Network quality(Video delay)</source>
        <translation>网络质量(视频延迟)</translation>
    </message>
    <message>
        <source>Network quality(Content)</source>
        <translation>网络质量(内容)</translation>
    </message>
    <message>
        <source>Network quality(Content download packet lost)</source>
        <translation>网络质量(内容下行丢包)</translation>
    </message>
    <message>
        <source>Network quality(Content upload packet lost)</source>
        <translation>网络质量(内容上行丢包)</translation>
    </message>
    <message>
        <source>Network quality(Content download jitter)</source>
        <translation>网络质量(内容下行抖动)</translation>
    </message>
    <message>
        <source>Network quality(Content upload jitter)</source>
        <translation>网络质量(内容上行抖动)</translation>
    </message>
    <message>
        <source>Network quality(Content delay)</source>
        <translation>网络质量(内容延迟)</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>可用</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>差</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>超时</translation>
    </message>
    <message>
        <source>Unreachable</source>
        <translation>不可达</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>登录失败</translation>
    </message>
    <message>
        <source>Register failed</source>
        <translation>注册失败</translation>
    </message>
    <message>
        <source>Call failed</source>
        <translation>呼叫失败</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Login service connection status</source>
        <translation>登录服务连接状态</translation>
    </message>
    <message>
        <source>Registration service connection status</source>
        <translation>注册服务连接状态</translation>
    </message>
    <message>
        <source>Call status</source>
        <translation>呼叫状态</translation>
    </message>
    <message>
        <source>Call rate</source>
        <translation>呼叫速率</translation>
    </message>
    <message>
        <source>Download packet lost</source>
        <translation>下行丢包</translation>
    </message>
    <message>
        <source>Upload packet lost</source>
        <translation>上行丢包</translation>
    </message>
    <message>
        <source>Download jitter</source>
        <translation>下行抖动</translation>
    </message>
    <message>
        <source>Upload jitter</source>
        <translation>上行抖动</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>延迟</translation>
    </message>
    <message>
        <source>Network status</source>
        <translation>网络状态</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Service address</source>
        <translation>服务地址</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>Call rate(Download)</source>
        <translation>呼叫速率(下行)</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下行</translation>
    </message>
    <message>
        <source>Call rate(Upload)</source>
        <translation>呼叫速率(上行)</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上行</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CWebreportDetailsDlg</name>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Details have been copied to the system clipboard</source>
        <translation>详情已复制到系统剪贴板</translation>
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
    <name>zv_app::views::CWidgetViewModeSub</name>
    <message>
        <source>Speaker View</source>
        <translation>演讲者视图</translation>
    </message>
    <message>
        <source>Focus View</source>
        <translation>焦点视图</translation>
    </message>
    <message>
        <source>Content First</source>
        <translation>内容优先</translation>
    </message>
    <message>
        <source>Content Only</source>
        <translation>仅内容</translation>
    </message>
    <message>
        <source>Side by Side</source>
        <translation>并排</translation>
    </message>
    <message>
        <source>Content with Speaker</source>
        <translation>内容与演讲者</translation>
    </message>
    <message>
        <source>Gallery View</source>
        <translation>宫格视图</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CallCheckInRoomWidget</name>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CallInviteWidget</name>
    <message>
        <source>is inviting you</source>
        <translation>邀请您通话</translation>
    </message>
    <message>
        <source>is inviting you to join the meeting %1</source>
        <translation>邀请您加入会议 %1</translation>
    </message>
    <message>
        <source>is inviting you to join the meeting</source>
        <translation>邀请您加入会议</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CallWaitingRoomWidget</name>
    <message>
        <source>Please hold on, the host is about to permit you to join.</source>
        <translation>请稍候，主持人即将允许您入会。</translation>
    </message>
    <message>
        <source>You are about to transfer to the meeting %1.</source>
        <translation>您即将转入会议 %1。</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CallWaitingWidget</name>
    <message>
        <source>Waiting...# </source>
        <translation>正在排队，第 </translation>
    </message>
    <message>
        <source> now</source>
        <translation> 位</translation>
    </message>
</context>
<context>
    <name>zv_app::views::CallWarmupImageWidget</name>
    <message>
        <source>Wait a moment, the meeting is about to begin.</source>
        <translation>请稍候，会议即将开始。</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>Meeting ID</source>
        <translation>会议号</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Hung Up</source>
        <translation>挂断</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>分享</translation>
    </message>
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
</context>
<context>
    <name>zv_app::views::CbackgroundWidget</name>
    <message>
        <source>Share Sound</source>
        <translation>共享声音</translation>
    </message>
    <message>
        <source>Stop Sound</source>
        <translation>停止声音</translation>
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
        <source>Record</source>
        <translation>录制</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>画笔</translation>
    </message>
    <message>
        <source>Exit Drawing</source>
        <translation>退出画笔</translation>
    </message>
    <message>
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>继续</translation>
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
        <source> has paused screenshare</source>
        <translation> 已暂停屏幕共享</translation>
    </message>
    <message>
        <source> is sharing screen</source>
        <translation> 正在共享屏幕</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>截图</translation>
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
    <message>
        <source>Are you sure to stop?</source>
        <translation>确定要停止吗？</translation>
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
        <source>Upload failed</source>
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
    <name>zv_app::views::WhiteBoardDlg</name>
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
        <source> is sharing whiteboard</source>
        <translation> 正在共享白板</translation>
    </message>
    <message>
        <source>More</source>
        <translation>更多</translation>
    </message>
</context>
<context>
    <name>zv_app::views::menuAudioWidget</name>
    <message>
        <source>System Default</source>
        <translation>系统默认</translation>
    </message>
    <message>
        <source>Audio Setting</source>
        <translation>音频设置</translation>
    </message>
    <message>
        <source>Select Microphone</source>
        <translation>选择麦克风</translation>
    </message>
    <message>
        <source>Select Speaker</source>
        <translation>选择扬声器</translation>
    </message>
</context>
<context>
    <name>zv_app::views::menuVideoWidget</name>
    <message>
        <source>Video Setting</source>
        <translation>视频设置</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Select Camera</source>
        <translation>选择摄像头</translation>
    </message>
</context>
</TS>
