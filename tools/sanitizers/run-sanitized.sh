#!/usr/bin/env bash
# run-sanitized.sh HOME_DIR MODE KEYRING PROGRAM [ARGS...]
# The test runner of a sanitizer build (QV_SANITIZE): runs tests/support/run-test.sh with the same arguments, with
# every sanitizer report of the test and of every program it starts (the client, lumvex, the server) written to a
# folder beside the test's HOME (undefined-behaviour reports: in the output the test lets through). Any report fails the test, even one from a child whose exit the test does not look
# at; the reports are printed after the test's own output.
set -u
here=$(cd "$(dirname "$0")" && pwd)
runner=$here/../../tests/support/run-test.sh
reports="$1.sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"

# The program's own signal handling (crash handler, tests that crash a child on purpose) stays as in the product:
# a crash still fails a test through its exit status, without the sanitizer taking the signal over.
signals=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0
common="log_path=$reports/report:print_suppressions=0:$signals"
export ASAN_OPTIONS="$common:detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=0${QV_ASAN_OPTIONS:+:$QV_ASAN_OPTIONS}"
# A leak fails the test through its report here, not through the exit status LeakSanitizer would give the program:
# so a leak in a child fails the test too, and a leak report that is only a note (below) fails nothing.
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0:exitcode=0${QV_LSAN_OPTIONS:+:$QV_LSAN_OPTIONS}"
export UBSAN_OPTIONS="$common:print_stacktrace=1:halt_on_error=1:suppressions=$here/ubsan.supp"
# The libraries Debian ships are not instrumented: what they touch through an interceptor is left unchecked, as
# their other accesses are (see tsan.supp); their locks are shown to ThreadSanitizer by tsanqtsync.cpp.
export TSAN_OPTIONS="$common:halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=$here/tsan.supp"

# UndefinedBehaviorSanitizer beside AddressSanitizer (GCC links it as a library of its own) ignores log_path and
# writes to stderr: the test's stderr is kept as well, to be searched for its reports.
{ "$runner" "$@" 2>&1 1>&3 3>&- | tee "$reports/stderr.log" >&2; } 3>&1
status=${PIPESTATUS[0]}

# Leaks allocated by a library that was unloaded before the leak check cannot be named in a suppression: Mesa's
# software GL driver (swrast_dri.so, which Qt WebEngine and the GL renderers load under Xvfb) is unloaded at exit
# and leaves such blocks. A leak report made only of them is a note; a leak whose allocating frame is still known,
# or whose stack reaches code built here, fails as any other. The runtime shows such a frame either as "<unknown
# module>" or, when the driver had been mapped near another library, as that library plus an offset that lies in
# none of its executable segments (past its end, or in its read-only data), where no return address can be.
in_executable_segment() {
  local offset=$2 vaddr memsz flags
  while read -r vaddr memsz flags; do
    [[ $flags == *E* ]] && ((offset >= vaddr && offset < vaddr + memsz)) && return 0
  done < <(readelf -lW "$1" 2>/dev/null | awk '$1 == "LOAD" { print $3, $6, $7 $8 }')
  return 1
}
frame_of_unloaded_library() {
  # (The library's path may hold a '+' of its own, as libstdc++'s does: the offset follows the last one.)
  local line=$1 re='^ +#1 0x[0-9a-f]+ +\(([^()]+)\+(0x[0-9a-f]+)\)$'
  [[ $line == *'(<unknown module>)' ]] && return 0
  [[ $line =~ $re ]] || return 1
  [ -r "${BASH_REMATCH[1]}" ] && ! in_executable_segment "${BASH_REMATCH[1]}" $((BASH_REMATCH[2]))
}
# Leaks inside Debian's graphics stack (lsan-modules.supp): a leak whose every frame lies in one of its modules, or
# in the C and C++ run-times, and that reaches none of our code, is a note.
graphics_modules=()
while read -r pattern; do
  graphics_modules+=("$pattern")
done < <(sed -n 's/^module:\([^[:space:]]\+\).*$/\1/p' "$here/lsan-modules.supp")
runtime_modules=('libc.so.*' 'libstdc++.so.*' 'libgcc_s.so.*' 'ld-linux-*.so.*')
module_of_frame() {
  local re='\(([^()]+)\+0x[0-9a-f]+\)$'
  [[ $1 == *'(<unknown module>)' ]] && { echo '<unknown>'; return; }
  [[ $1 =~ $re ]] || return 1
  basename "${BASH_REMATCH[1]}"
}
module_in() {
  local module=$1 pattern
  shift
  for pattern in "$@"; do
    # shellcheck disable=SC2053 # the pattern is a shell pattern on purpose
    [[ $module == $pattern ]] && return 0
  done
  return 1
}
# A leak's frames (#1 on) as "frame" lines, after a "record" line; "ours" for a frame with a source line (code built
# here; the C library's own start-up and thread frames aside).
leak_records() {
  awk '/^(Direct|Indirect) leak of/ { print "record"; record = 1; next }
       record && /^ +#([1-9]|[1-9][0-9]+) / {
         if (/:[0-9]+(:[0-9]+)?$/ && !/ (\.\.\/)?(sysdeps|csu|nptl|elf)\//) print "ours"
         else print "frame " $0
       }
       /^$/ { record = 0 }' "$1"
}
graphics_leak() {
  local line module graphics=0
  for line in "$@"; do
    [ "$line" = ours ] && return 1
    module=$(module_of_frame "${line#frame }") || return 1
    if [ "$module" != '<unknown>' ] && module_in "$module" "${graphics_modules[@]}"; then
      graphics=1
    elif [ "$module" != '<unknown>' ] && ! module_in "$module" "${runtime_modules[@]}"; then
      return 1
    fi
  done
  [ "$graphics" = 1 ]
}
unloaded_leak() {
  local line first=
  for line in "$@"; do
    [ "$line" = ours ] && return 1
    [ -z "$first" ] && first=${line#frame }
  done
  [ -n "$first" ] && frame_of_unloaded_library "$first"
}
# Whether every leak of a report is one of the two kinds above, and the report names no other error.
only_foreign_leaks() {
  grep -q -E 'ERROR: (Address|Thread|UndefinedBehavior)Sanitizer|runtime error:|WARNING: ThreadSanitizer' "$1" && return 1
  local line records=0 frames=()
  while IFS= read -r line; do
    if [ "$line" = record ]; then
      if [ "$records" -gt 0 ]; then
        unloaded_leak "${frames[@]}" || graphics_leak "${frames[@]}" || return 1
      fi
      records=$((records + 1))
      frames=()
    else
      frames+=("$line")
    fi
  done < <(leak_records "$1")
  [ "$records" -gt 0 ] || return 1
  unloaded_leak "${frames[@]}" || graphics_leak "${frames[@]}"
}

# A file holds a report when it names an error; the runtimes' notes (warnings about the process's set-up) are shown
# but fail nothing.
shopt -s nullglob
failed=0
for f in "$reports"/report.*; do
  if only_foreign_leaks "$f"; then
    echo "---- sanitizer note, leaks of unloaded libraries or of the graphics stack only ($(basename "$f")) ----" >&2
  elif grep -q -E 'ERROR: (Address|Leak|Thread|UndefinedBehavior)Sanitizer|runtime error:|WARNING: ThreadSanitizer' "$f"; then
    echo "---- sanitizer report ($(basename "$f")) ----" >&2
    failed=$((failed + 1))
  else
    echo "---- sanitizer note ($(basename "$f")) ----" >&2
  fi
  cat "$f" >&2
done
if grep -q -E ': runtime error: ' "$reports/stderr.log"; then
  echo "---- undefined behaviour reported in the output above ----" >&2
  failed=$((failed + 1))
fi
if [ "$failed" -gt 0 ]; then
  echo "sanitizer: $failed report(s), the test fails" >&2
  [ "$status" -eq 0 ] && status=1
fi
exit $status
