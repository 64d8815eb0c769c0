#!/usr/bin/env bash
# The Debian package as a site gets it: made by CPack from this build, unpacked
# into a folder of its own, and its programs run from there with a fresh home,
# as an installed program runs. The nightly job shipped as an example runs as
# written, against the packaged probe simulator.
#   package-test.sh BUILD_FOLDER VERSION
# Exit 77 (skipped) when the machine lacks the Debian packaging tools.
set -uo pipefail

build=$1
version=$2
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

check() {
    local what=$1
    shift
    "$@" || fail "$what"
}

for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup installs it)"; exit 77; }
done

work=$(mktemp -d)
sim_pid=
cleanup() {
    [[ -n "$sim_pid" ]] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# A time-out's SIGTERM still stops the simulator and removes the folder.
trap 'exit 1' TERM INT

# --- the package -----------------------------------------------------------
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack did not make the package"
    exit 1
fi
arch=$(dpkg --print-architecture)
deb="$work/out/vardelon_${version}_${arch}.deb"
[[ -f "$deb" ]] || { ls "$work/out" >&2; fail "no $deb"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for needed in firebird3.0-server-core firebird3.0-utils libqt6sql6-ibase fonts-wine \
    fonts-dejavu-core libqt6core6 libfbclient2 libhidapi-hidraw0; do
    [[ ",$depends," == *[\ ,]"$needed"[\ ,\(]* ]] || fail "Depends lacks $needed: $depends"
done
check "the package's version" test "$(dpkg-deb -f "$deb" Version)" = "$version"

if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 ||
        { cat "$work/lintian.log" >&2; fail "lintian reports errors"; }
else
    echo "note: lintian is not installed, the package's lint is not checked"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
bin="$root/usr/bin"
for program in vardelon vardelon-cli vardelon-probe-sim; do
    check "$program is not an executable in /usr/bin" test -x "$bin/$program"
done

# --- desktop entry, icons, manual pages, documentation ----------------------
desktop="$root/usr/share/applications/vardelon.desktop"
check "no desktop entry" test -f "$desktop"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the entry"
fi
check "the entry does not start vardelon" grep -qx 'Exec=vardelon' "$desktop"
check "the entry has no Turkish name" grep -qx 'Name\[tr\]=Vardelon Tur Kontrol' "$desktop"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() {
    local bytes
    bytes=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
    echo "$((16#${bytes:0:8}))x$((16#${bytes:8:8}))"
}
for size in 16 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/vardelon.png"
    if [[ -f "$icon" ]]; then
        check "$icon is not a PNG" test "$(head -c 8 "$icon" | od -An -c | tr -d ' ')" = '211PNG\r\n032\n'
        check "$icon is $(png_size "$icon")" test "$(png_size "$icon")" = "${size}x${size}"
    else
        fail "no $icon"
    fi
done

man="$root/usr/share/man/man1"
for page in vardelon vardelon-cli vardelon-probe-sim; do
    check "$page.1.gz is not gzip" gzip -t "$man/$page.1.gz"
done
# Every command the program lists has its section, made from its own help.
verbs=$("$bin/vardelon-cli" --help | sed -n '/^Komutlar:/,/^$/s/^  \([a-z-]*\) .*/\1/p')
check "vardelon-cli --help lists no commands" test -n "$verbs"
sections=$(gzip -dc "$man/vardelon-cli.1.gz" | sed -n 's/^\.SS //p' | sed 's/\\-/-/g')
check "the manual's commands ($sections) are not the program's ($verbs)" \
    test "$sections" = "$verbs"
check "the manual lacks tom's help" \
    grep -q 'import DOSYA.csv' <(gzip -dc "$man/vardelon-cli.1.gz" | sed 's/\\-/-/g')

doc="$root/usr/share/doc/vardelon"
for file in README.md copyright changelog.gz examples/vardelon-nightly.service \
    examples/vardelon-nightly.timer examples/vardelon-nightly.cron; do
    check "no $doc/$file" test -s "$doc/$file"
done

# --- the installed programs keep their files in the user's folders -----------
home="$work/home"
mkdir -p "$home" "$work/run"
chmod 700 "$work/run"
installed=(env -i PATH="$bin:/usr/bin:/bin" HOME="$home" XDG_RUNTIME_DIR="$work/run" LANG=C.UTF-8)
run_installed() {
    "${installed[@]}" "$@"
}

help_text=$(run_installed vardelon-cli --help)
check "vardelon-cli --help failed" test $? -eq 0
check "vardelon-cli --help prints no usage" test "${help_text%%$'\n'*}" = \
    'Kullanım: vardelon-cli [--json] [--yes] <komut> [seçenekler]'

created=$(run_installed vardelon-cli init-db 2>"$work/init.err")
check "init-db failed: $(cat "$work/init.err")" test $? -eq 0
data="$home/.local/share/vardelon"
check "init-db made ${created%%$'\n'*}, not the data folder's database" \
    test "${created%%$'\n'*}" = "$data/Veri/Vardelon2_1.gdb"
check "no database in the data folder" test -s "$data/Veri/Vardelon2_1.gdb"
check "the embedded engine's root is not in the runtime folder" \
    test -f "$work/run/vardelon-firebird/firebird.conf"
check "files were written beside the programs: $(ls "$bin")" \
    test "$(ls "$bin" | tr '\n' ' ')" = 'vardelon vardelon-cli vardelon-probe-sim '

# --- the nightly job of the examples ----------------------------------------
yesterday=$(date -d yesterday +%F)
if [[ "${yesterday:0:4}" != "$(date +%Y)" ]]; then
    # The download fills this year's tables; the report of the last day of the
    # year before reads last year's, which a fresh database does not have.
    echo "skipped: the nightly job's day lies in last year"
    ((failures == 0)) && exit 77
    exit 1
fi

cat >"$work/tanimlar.csv" <<CSV
Tür;No;İsim;ID
1;5;Ayşe Işık;0000A1000005
2;11;Kapı;0000A100000B
CSV
check "tom import failed" run_installed vardelon-cli tom import "$work/tanimlar.csv" >/dev/null
cat >"$work/tur.json" <<JSON
{"number": 1, "name": "Gece Turu", "earlyStart": "00:10", "lateStart": "00:15",
 "earlyEnd": "00:00", "lateEnd": "00:00", "shortestPatrol": "00:00", "longestPatrol": "01:00",
 "fewestPoints": null, "pointCount": 1, "inOrder": true, "startTimes": ["08:00"],
 "checkpoints": [{"position": 1, "point": 11, "shortest": "00:00", "longest": "00:30"}]}
JSON
check "tour save failed" run_installed vardelon-cli tour save "$work/tur.json" >/dev/null
cat >"$work/probe.json" <<JSON
{"records": [{"date": "$yesterday", "time": "08:00:00", "tom": "0000A1000005"},
             {"date": "$yesterday", "time": "08:05:00", "tom": "0000A100000B"}]}
JSON

socket="$work/probe.sock"
# Started without a function around it: its process id is the simulator's.
"${installed[@]}" vardelon-probe-sim --usb "$socket" --scenario "$work/probe.json" >"$work/sim.out" 2>&1 &
sim_pid=$!
for _ in $(seq 50); do
    [[ -S "$socket" ]] && break
    sleep 0.1
done
check "the simulator did not start: $(cat "$work/sim.out")" test -S "$socket"

# The cron line as shipped: its schedule cut off, "\%" back to "%".
job=$(grep -v '^#' "$doc/examples/vardelon-nightly.cron" | cut -d' ' -f6- | sed 's/\\%/%/g')
report="$home/Raporlar/denetim-$yesterday.pdf"
nightly() {
    run_installed VARDELON_USB_SIM="$socket" sh -c "$job" >"$work/job.out" 2>"$work/job.err"
}
nightly
check "the nightly job failed: $(cat "$work/job.err")" test $? -eq 0
check "the download did not store the two reads: $(cat "$work/job.out")" \
    grep -qx 'Devriye kaydı olarak yazılan: 2' "$work/job.out"
check "no report $report" test "$(head -c 5 "$report" 2>/dev/null)" = '%PDF-'
if command -v pdftotext >/dev/null; then
    check "the report lacks the guard's patrol" \
        grep -q 'Ayşe Işık' <(pdftotext "$report" - 2>/dev/null)
fi
check "no backup file in the log folder" compgen -G "$data/Log/K_*.Vlg" >/dev/null

# Without the probe the download fails, and then no report is written.
kill "$sim_pid"
wait "$sim_pid" 2>/dev/null
sim_pid=
rm -f "$report"
nightly
status=$?
check "the job without a probe exits $status, not 1" test "$status" -eq 1
check "a report was written after a failed download" test ! -e "$report"
check "the failed download gave no reason" test -s "$work/job.err"

((failures == 0)) || { echo "$failures check(s) failed" >&2; exit 1; }
echo "package $deb: all checks passed"
