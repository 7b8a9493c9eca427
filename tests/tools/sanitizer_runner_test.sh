#!/usr/bin/env bash
# Checks tools/sanitizers/run-sanitized.sh's verdicts on leak reports: a report made only of leaks inside Debian's
# graphics stack (lsan-modules.supp) or of a driver unloaded before the check is a note, and every report that
# touches anything else still fails the test.
# A stand-in test program writes the report to where the runner tells the sanitizers to write theirs.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
runner=$root/tools/sanitizers/run-sanitized.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

llvm='/usr/lib/x86_64-linux-gnu/libLLVM-15.so.1'
dri='/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so'
asan_new='    #0 0x7f3c2a8b8f2b in operator new(unsigned long) ../../../../src/libsanitizer/asan/asan_new_delete.cpp:95'
asan_malloc='    #0 0x7f3c2a8b79cf in __interceptor_malloc ../../../../src/libsanitizer/asan/asan_malloc_linux.cpp:69'
header='=================================================================
==4242==ERROR: LeakSanitizer: detected memory leaks
'

# The issue's report: two 56-byte blocks whose only frame is inside LLVM.
llvm_only="$header
Direct leak of 56 byte(s) in 1 object(s) allocated from:
$asan_new
    #1 0x7f3c1e6a2b10  ($llvm+0xd3fb10)

Direct leak of 56 byte(s) in 1 object(s) allocated from:
$asan_new
    #1 0x7f3c1e6a2c44 in llvm::cl::Option::addArgument() ($llvm+0xd3fc44)

SUMMARY: AddressSanitizer: 112 byte(s) leaked in 2 allocation(s)."

# Mesa's driver threads: the driver, LLVM, and the C library's thread start.
dri_threads="$header
Direct leak of 96 byte(s) in 1 object(s) allocated from:
$asan_malloc
    #1 0x7f3c1c01a2b0  ($dri+0x61a2b0)
    #2 0x7f3c1e6a2b10  ($llvm+0xd3fb10)
    #3 0x7f3c1c0b9c11  ($dri+0x6b9c11)
    #4 0x7f3c29e8efd3  (/lib/x86_64-linux-gnu/libc.so.6+0x89fd3)
    #5 0x7f3c29f0f66b  (/lib/x86_64-linux-gnu/libc.so.6+0x10a66b)

SUMMARY: AddressSanitizer: 96 byte(s) leaked in 1 allocation(s)."

# LLVM reached from our code: a frame with a source line.
llvm_from_ours="$header
Direct leak of 56 byte(s) in 1 object(s) allocated from:
$asan_new
    #1 0x7f3c1e6a2b10  ($llvm+0xd3fb10)
    #2 0x7f3c1c0b9c11  ($dri+0x6b9c11)
    #3 0x55d0a1b2c3d4 in zv_app::views::COpenGLRender::initializeGL() /work/views/render/copenglrender.cpp:120

SUMMARY: AddressSanitizer: 56 byte(s) leaked in 1 allocation(s)."

# LLVM reached through Qt: not wholly inside the graphics stack.
llvm_from_qt="$header
Direct leak of 56 byte(s) in 1 object(s) allocated from:
$asan_new
    #1 0x7f3c1e6a2b10  ($llvm+0xd3fb10)
    #2 0x7f3c1c0b9c11  ($dri+0x6b9c11)
    #3 0x7f3c27a1b2c3 in QOpenGLContext::create() (/lib/x86_64-linux-gnu/libQt5Gui.so.5+0x21b2c3)

SUMMARY: AddressSanitizer: 56 byte(s) leaked in 1 allocation(s)."

# A leak of ours beside one of LLVM's.
ours_and_llvm="$header
Direct leak of 56 byte(s) in 1 object(s) allocated from:
$asan_new
    #1 0x7f3c1e6a2b10  ($llvm+0xd3fb10)

Direct leak of 24 byte(s) in 1 object(s) allocated from:
$asan_new
    #1 0x55d0a1b2c3d4 in zv_app::views::CSettingsForm::initWidgets() /work/views/settings/csettingsform.cpp:88
    #2 0x55d0a1b2c500 in main /work/app/main.cpp:470

SUMMARY: AddressSanitizer: 80 byte(s) leaked in 2 allocation(s)."

# Another library than the graphics stack.
other_library="$header
Direct leak of 56 byte(s) in 1 object(s) allocated from:
$asan_new
    #1 0x7f3c27a1b2c3  (/lib/x86_64-linux-gnu/libQt5Gui.so.5+0x21b2c3)

SUMMARY: AddressSanitizer: 56 byte(s) leaked in 1 allocation(s)."

# An unloaded driver's blocks, its frames shown as the libraries mapped below it plus offsets where no code lies:
# the C++ run-time's read-only data (its name holds a '+') and past our own library's end.
stdcxx=$(readlink -f /usr/lib/x86_64-linux-gnu/libstdc++.so.6)
unloaded_driver="$header
Direct leak of 128 byte(s) in 1 object(s) allocated from:
    #0 0x7f7cd70b78d5 in __interceptor_realloc ../../../../src/libsanitizer/asan/asan_malloc_linux.cpp:85
    #1 0x7f7cb3ebfed5  ($stdcxx+0x64ed5)

Indirect leak of 56 byte(s) in 1 object(s) allocated from:
$asan_malloc
    #1 0x7f7cb498ecb3  ($stdcxx+0x3b8ecb3)

SUMMARY: AddressSanitizer: 184 byte(s) leaked in 2 allocation(s)."

# A block the C++ run-time's code itself allocated (an offset inside its executable segment) is no driver's.
stdcxx_code="$header
Direct leak of 128 byte(s) in 1 object(s) allocated from:
    #0 0x7f7cd70b78d5 in __interceptor_realloc ../../../../src/libsanitizer/asan/asan_malloc_linux.cpp:85
    #1 0x7f7cb3ecf100  ($stdcxx+0x9a100)

SUMMARY: AddressSanitizer: 128 byte(s) leaked in 1 allocation(s)."

# Not a leak: a memory error inside LLVM is never set aside.
error_in_llvm='=================================================================
==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010 at pc 0x7f3c1e6a2b10
READ of size 8 at 0x602000000010 thread T0
    #0 0x7f3c1e6a2b10  (/usr/lib/x86_64-linux-gnu/libLLVM-15.so.1+0xd3fb10)

SUMMARY: AddressSanitizer: heap-use-after-free'

cat >"$work/program" <<'PROGRAM'
#!/usr/bin/env bash
# Writes $REPORT_TEXT where ASAN_OPTIONS's log_path points, as a sanitizer runtime would, and succeeds.
log_path=$(tr ':' '\n' <<<"$ASAN_OPTIONS" | sed -n 's/^log_path=//p')
printf '%s\n' "$REPORT_TEXT" >"$log_path.$$"
PROGRAM
chmod +x "$work/program"

failures=0
check() {
  local name=$1 text=$2 expected=$3 status
  REPORT_TEXT=$text "$runner" "$work/home-$name" offscreen 0 "$work/program" >"$work/$name.out" 2>&1
  status=$?
  if { [ "$expected" = pass ] && [ "$status" -ne 0 ]; } || { [ "$expected" = fail ] && [ "$status" -eq 0 ]; }; then
    echo "FAIL: $name: expected the test to $expected, the runner exited with $status" >&2
    cat "$work/$name.out" >&2
    failures=$((failures + 1))
  else
    echo "ok: $name ($expected)"
  fi
}

check llvm_only "$llvm_only" pass
check dri_threads "$dri_threads" pass
check llvm_from_ours "$llvm_from_ours" fail
check llvm_from_qt "$llvm_from_qt" fail
check ours_and_llvm "$ours_and_llvm" fail
check other_library "$other_library" fail
check error_in_llvm "$error_in_llvm" fail
check unloaded_driver "$unloaded_driver" pass
check stdcxx_code "$stdcxx_code" fail
[ "$failures" -eq 0 ]
