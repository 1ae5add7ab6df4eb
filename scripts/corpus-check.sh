#!/usr/bin/env bash
# Corpus check: every PDF of a folder read and rewritten unchanged.
#
#   scripts/corpus-check.sh [FOLDER | LIST]
#   scripts/corpus-check.sh --summary RESULTS   (the summary of an earlier run)
#
# For every PDF under FOLDER, or named one a line in the file LIST (without
# either: the PDFs of the Debian packages
# texlive-pictures-doc and texlive-pstricks-doc, which the script installs,
# and for the trap check also scripts/make-trap-artwork.py's pages),
# each in its own process with a time limit, so that a crash or a hang is
# recorded and the run goes on:
#   - vx_corpus_check opens it through the stand-in host, parses every page
#     with the content parser (options 0 and 3), runs the element parser
#     without and with flattening, rewrites each page as an identity rewrite
#     and saves the copy;
#   - "mutool clean -s" cleans the same file (the speed reference);
#   - "qpdf --check" checks the copy;
#   - pdftoppm (-r 72 -aa no -aaVector no) and mutool draw (-r 72 -A 0)
#     render each page of the original and of the copy, compared pixel for
#     pixel.
# Then a summary: outcomes per step with pages per second, error codes with
# counts, crashes and time-outs, and the pages that differ with their pixel
# counts. The corpus and all results stay outside the repository.
#
# With VX_CORPUS_TRAP set, the main job instead: vxtrap traps every page as
# the trap command does (the display list built, every boundary trapped, the
# traps merged into the page) and saves the copy, which "qpdf --check"
# checks; the summary adds the traps made and the pages left as they were
# (refused by the engine, damaged, past the time limit), and counts the files
# with pages left as they were apart from the files that failed (not saved:
# they cannot be opened or saved), whose traps are not counted. The trap
# command sets black to
# overprint, so the copies are not compared by rendering.
#
# With VX_CORPUS_SEP=1, the separation viewer's job instead: vx_sep_check
# separates every page into its plates (Cyan, Magenta, Yellow, Black, then
# the page's other inks) and saves them, "qpdf --check" checks the plates
# file, and each process plate drawn in gray by mutool (-r 72 -A 0) is
# compared with the same ink of mutool's CMYK drawing of the source page:
# the pixels whose ink differs by more than a tenth away from edges. MuPDF
# draws what the plates leave out by design (annotations; spot inks go to
# their own plates, where it converts them to process inks; its DeviceRGB
# conversion is its own), so such pages differ.
#
# Settings (environment):
#   VX_CORPUS_BUILD    build tree holding the workers (default build/release,
#                      the tree of scripts/run-sample.sh; configured and the
#                      worker built when missing)
#   VX_CORPUS_OUT      results folder (default $TMPDIR/vx-corpus-check)
#   VX_CORPUS_JOBS     files at once (default 2)
#   VX_CORPUS_TIMEOUT  seconds per file for the worker (default 600)
#   VX_CORPUS_PAGE_TIME  the trap check's seconds per page (vxtrap
#                      --page-time; default no limit): a page past it is
#                      left as it was and counted as refused ("time")
#   VX_CORPUS_PAGES    stop taking files once this many pages are taken
#                      (default 0: every file)
#   VX_CORPUS_RENDER   0: no renderings (a sanitizer tree's run, say)
#   VX_CORPUS_TRAP     off or on: the trap check, with Trap Shaping off or
#                      "Automatic"
#   VX_CORPUS_WIDTH    the trap check's trap width in points (default: the
#                      trap set's); with it, the trap-quality check: each
#                      page's process plates before and after (Ghostscript
#                      tiffsep, 144 dpi, no anti-aliasing) shifted by the
#                      trap width four ways (bench/CorpusCheck/vx_trap_effect):
#                      colour gap before and after (pixels drawn one pixel
#                      over counted apart), ink lost, pixels changed farther
#                      than the trap width + 1 px from every colour edge
#                      (a page with such pixels or with gaps is drawn
#                      again at 720 dpi, and those near a colour edge there,
#                      beside a slit or a gap between lines narrower than a
#                      144 dpi pixel that Ghostscript fills, are counted
#                      apart, as are the gaps between two colours such a
#                      slit parts and those a line thinner than 0.3 pt
#                      opens, drawn a pixel wide, and of these, those
#                      beside a stroke too thin for the engine to trap,
#                      scripts/hairlines.js; the far pixels still left are judged on
#                      windows of the original drawn at 5,760 dpi,
#                      scripts/trap-window.py, and those beside a sliver of
#                      colour thinner than a 720 dpi pixel counted apart),
#                      and pages without colour boundaries compared under
#                      Ghostscript and MuPDF; refused pages are counted
#                      apart; each file keeps a picture of its worst page
#                      (original, trapped, difference), and the summary
#                      copies the five worst into RESULTS/worst
#   VX_CORPUS_CMYK     1: the trap check takes Ghostscript's CMYK copy of
#                      each file (pages in RGB or ICC colour, which the
#                      engine refuses, become pages it traps), made as a file
#                      for press is (every font embedded)
#   VX_CORPUS_SA       false: the trap check takes a copy of each file (of its
#                      CMYK copy with VX_CORPUS_CMYK) whose pages state
#                      stroke adjustment off before they paint (PDF's initial
#                      value said aloud; scripts/state-stroke-adjust.js).
#                      Ghostscript draws a page that says nothing with stroke
#                      adjustment on, a stroke at some positions a pixel wider
#                      than its outline, and a trap inside the stroke (a fill,
#                      not widened) then leaves that pixel open: a gap of the
#                      renderer's 144 dpi pixel, not of the traps
#   VX_CORPUS_KEEP     keep each file's copy (out.pdf in its result folder)
#   VX_CORPUS_SEP      1: the separation check
set -u

here=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = "--one" ]; then
    # One file: $2 the worker, $3 the input, $4 its result folder.
    worker=$2 in=$3 dir=$4
    mkdir -p "$dir"
    : > "$dir/result"
    start=$(date +%s.%N)
    if [ -n "${VX_CORPUS_TRAP:-}" ] && [ -n "${VX_CORPUS_CMYK:-}" ]; then
        # The trap check of pages in any colour: Ghostscript's CMYK copy
        # of the file is the one trapped and measured. It is made as a file
        # for press is (Ghostscript's prepress settings), with every font
        # embedded: trapping embeds the page's fonts from the fonts it traps
        # against, and a renderer that draws an unembedded standard font
        # from its own copy would otherwise place the glyphs of the source
        # and of the copy apart. (Asked for alone, Ghostscript leaves a
        # standard font unembedded once two pages share it.) Images keep
        # their samples, losslessly compressed.
        timeout 600 gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -dPDFSETTINGS=/prepress \
            -sColorConversionStrategy=CMYK -sProcessColorModel=DeviceCMYK \
            -dDownsampleColorImages=false -dDownsampleGrayImages=false -dDownsampleMonoImages=false \
            -dAutoFilterColorImages=false -dAutoFilterGrayImages=false \
            -dColorImageFilter=/FlateEncode -dGrayImageFilter=/FlateEncode \
            -o "$dir/cmyk.pdf" "$in" > /dev/null 2>&1 && in=$dir/cmyk.pdf
    fi
    if [ -n "${VX_CORPUS_TRAP:-}" ] && [ "${VX_CORPUS_SA:-}" = false ]; then
        # Every page states stroke adjustment off before it is trapped, so
        # that Ghostscript draws its strokes at their outlines, as it draws
        # the traps' fills.
        if timeout 600 mutool run "$here/scripts/state-stroke-adjust.js" "$in" "$dir/sa.pdf" > /dev/null 2>&1; then
            in=$dir/sa.pdf
        else
            echo "sacopy failed" >> "$dir/result"
        fi
    fi
    if [ -n "${VX_CORPUS_TRAP:-}" ]; then
        # vxtrap: exit 0 all trapped, 3 saved with refused pages, 1 failed.
        options=(--quiet)
        [ "${VX_CORPUS_TRAP}" = on ] && options+=(--shaping)
        [ -n "${VX_CORPUS_WIDTH:-}" ] && options+=(--width "$VX_CORPUS_WIDTH")
        [ -n "${VX_CORPUS_PAGE_TIME:-}" ] && options+=(--page-time "$VX_CORPUS_PAGE_TIME")
        timeout -s KILL "${VX_CORPUS_TIMEOUT:-600}" "$worker" "${options[@]}" "$in" "$dir/out.pdf" > "$dir/stdout" 2> "$dir/stderr"
        rc=$?
        end=$(date +%s.%N)
        seconds=$(echo "$end - $start" | bc)
        printf 'pages\t%s\n' "$(qpdf --show-npages "$in" 2> /dev/null || echo 0)" > "$dir/steps"
        if [ $rc -eq 0 ] || [ $rc -eq 3 ]; then
            traps=$(sed -n 's/.* \([0-9]*\) traps\{0,1\} made, .*/\1/p' "$dir/stdout" | tail -1)
            printf 'step\ttrap\t0\tok\t%s\t%s\n' "$seconds" "${traps:-0}" >> "$dir/steps"
            # Pages left as they were: past the time limit, refused by the
            # engine by design (a colour space or blend it does not
            # support), or failed (damaged content, a missing resource, an
            # engine error). Lines read "FILE: page N: warning: left as it
            # was: REASON".
            sed -n -e 's/^.*: page \([0-9]*\): warning: left as it was: \(not done within .*(--page-time)\)$/step\trefused\t\1\terror\ttime\t0\t\2/p' \
                -e 't' -e 's/^.*: page \([0-9]*\): warning: left as it was: \(.* not supported.*\)$/step\trefused\t\1\terror\tengine\t0\t\2/p' \
                -e 't' -e 's/^.*: page \([0-9]*\): warning: left as it was: \(.*\)$/step\trefused\t\1\terror\tpage\t0\t\2/p' "$dir/stderr" >> "$dir/steps"
        elif [ $rc -lt 128 ]; then
            printf 'step\ttrap\t0\terror\tfailed\t%s\t%s\n' "$seconds" "$(grep -v ': warning: \|: page [0-9]* of [0-9]*: ' "$dir/stderr" | head -1)" >> "$dir/steps"
        fi
        [ $rc -eq 3 ] && rc=0
    else
        timeout -s KILL "${VX_CORPUS_TIMEOUT:-600}" "$worker" "$in" "$dir/out.pdf" > "$dir/steps" 2> "$dir/stderr"
        rc=$?
        end=$(date +%s.%N)
    fi
    outcome=ok
    if [ $rc -eq 137 ]; then outcome=timeout
    elif grep -q "ERROR: AddressSanitizer\|runtime error:\|ERROR: LeakSanitizer" "$dir/stderr"; then outcome=sanitizer
    elif [ $rc -ge 128 ]; then outcome=crash
    elif [ $rc -ne 0 ]; then outcome=failed
    fi
    echo "worker $outcome $rc $(echo "$end - $start" | bc)" >> "$dir/result"
    start=$(date +%s.%N)
    timeout 600 mutool clean -s "$in" "$dir/clean.pdf" > /dev/null 2>&1
    mrc=$?
    end=$(date +%s.%N)
    echo "mutoolclean $mrc $(echo "$end - $start" | bc)" >> "$dir/result"
    rm -f "$dir/clean.pdf"
    if [ ! -s "$dir/out.pdf" ]; then
        echo "qpdf none" >> "$dir/result"
        exit 0
    fi
    qpdf --check "$dir/out.pdf" > "$dir/qpdf" 2>&1
    qrc=$?
    # qpdf exits 3 on warnings only: the original may carry them too.
    if [ $qrc -eq 0 ]; then echo "qpdf ok" >> "$dir/result"
    elif [ $qrc -eq 3 ]; then echo "qpdf warnings" >> "$dir/result"
    else echo "qpdf failed $qrc" >> "$dir/result"; fi
    if [ -n "${VX_CORPUS_SEP:-}" ] && [ "${VX_CORPUS_RENDER:-1}" != 0 ]; then
        # Each separated page: its source drawn in CMYK, its process plates
        # in gray, ink by ink.
        mkdir -p "$dir/r"
        awk -F'\t' '$1=="step" && $2=="separate" && $4=="ok" {print $3, $6}' "$dir/steps" |
        while read -r p first; do
            timeout 600 mutool draw -q -c cmyk -O 0 -A 0 -r 72 -o "$dir/r/s.pam" "$in" $p > /dev/null 2>&1
            timeout 600 mutool draw -q -c gray -A 0 -r 72 -o "$dir/r/p%d.pgm" "$dir/out.pdf" $first-$((first + 3)) > /dev/null 2>&1
            line="plates $p"
            for k in 0 1 2 3; do
                n=-1
                if [ -f "$dir/r/s.pam" ] && [ -f "$dir/r/p$((first + k)).pgm" ]; then
                    n=$("$worker" --compare "$dir/r/s.pam" $k "$dir/r/p$((first + k)).pgm")
                fi
                line="$line $n"
            done
            echo "$line" >> "$dir/result"
            rm -f "$dir/r/"*
        done
        rm -rf "$dir/r"
    fi
    if [ -n "${VX_CORPUS_TRAP:-}" ] && [ -n "${VX_CORPUS_WIDTH:-}" ] && [ "${VX_CORPUS_RENDER:-1}" != 0 ]; then
        # What the traps do: Ghostscript's plates of each page before and
        # after at 144 dpi without anti-aliasing, each process plate shifted
        # by the trap width in four directions (vx_trap_effect). A page the
        # engine refused is left out, counted as refused. The picture of the
        # file's worst page is kept; a page without colour boundaries is
        # also drawn by MuPDF before and after, compared byte for byte.
        shift=$(echo "$VX_CORPUS_WIDTH * 2 + 0.5" | bc | cut -d. -f1)
        # MuPDF draws every annotation a viewer shows, Ghostscript's plates
        # only the printed ones: MuPDF draws copies that keep only those
        # (scripts/printed-annotations.js), made once a file when first
        # needed. printed a|b names the copy of the original or of the
        # trapped file (the file itself when the copy cannot be made).
        printed() {
            local from=$in
            [ "$1" = b ] && from=$dir/out.pdf
            if [ ! -s "$dir/printed-$1.pdf" ] &&
                ! timeout 600 mutool run "$here/scripts/printed-annotations.js" "$from" "$dir/printed-$1.pdf" > /dev/null 2>&1; then
                cp "$from" "$dir/printed-$1.pdf"
            fi
            echo "$dir/printed-$1.pdf"
        }
        mkdir -p "$dir/r"
        pages=$(qpdf --show-npages "$in" 2> /dev/null || echo 0)
        refused=" $(awk -F'\t' '$1=="step" && $2=="refused" {printf "%s ", $3}' "$dir/steps")"
        worst=0
        for p in $(seq 1 "$pages"); do
            case "$refused" in *" $p "*) echo "effect $p refused" >> "$dir/result"; continue ;; esac
            for side in a b; do
                file=$in
                [ $side = b ] && file=$dir/out.pdf
                timeout 600 gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -r144 -dTextAlphaBits=1 \
                    -dGraphicsAlphaBits=1 -sCompression=none -dFirstPage=$p -dLastPage=$p \
                    -sOutputFile="$dir/r/$side.tif" "$file" > /dev/null 2>&1
            done
            if line=$("$VX_CORPUS_EFFECT" "$dir/r/a" "$dir/r/b" "$shift" "$dir/r/page.png" 2> /dev/null); then
                # opened N remaining R moved M gapmoved G lost L lostmoved LM
                # far F farmoved FM changed C boundaries B score S across NA RA lostfaint LF
                set -- $line
                # Far pixels and gaps judged again on the original drawn
                # five times finer (720 dpi): traps follow the artwork's
                # outlines, and a slit or a gap between lines narrower than
                # a pixel at 144 dpi is filled there, its traps then inside
                # one colour (counted apart as farfine), and the two colours
                # beside it, shown side by side there, do not meet (their
                # gaps counted apart as apart). Lost ink judged again on
                # MuPDF's drawings of the two pages: what only Ghostscript
                # loses is its rounding (counted apart as lostgsonly), and so
                # is what the trapped page drawn at 720 dpi loses on less than
                # half of a pixel's area: a strip one pixel wide at both
                # resolutions, the renderer's rule for the pixels along an
                # edge (counted apart as lostthin).
                again=""
                # draw_fine FILE PREFIX: page p of FILE drawn at 720 dpi.
                draw_fine() {
                    timeout 600 gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -r720 -dTextAlphaBits=1 \
                        -dGraphicsAlphaBits=1 -sCompression=none -dFirstPage=$p -dLastPage=$p \
                        -sOutputFile="$2.tif" "$1" > /dev/null 2>&1
                }
                if [ "${14}" -gt 0 ] || [ "$2" -gt 0 ] || [ "${10}" -gt 0 ]; then
                    draw_fine "$in" "$dir/r/f"
                    again="--fine $dir/r/f 5"
                    # The strokes the engine leaves out as too thin to trap
                    # (thinner than its precision), drawn by MuPDF: the
                    # thin-line gaps beside them are counted apart again.
                    if [ "$2" -gt 0 ] &&
                        timeout 600 mutool run "$here/scripts/hairlines.js" "$in" $p 144 "$dir/r/h.png" > /dev/null 2>&1; then
                        again="$again --hairlines $dir/r/h.png"
                    fi
                    if [ "${10}" -gt 0 ]; then
                        draw_fine "$dir/out.pdf" "$dir/r/g"
                        again="$again --fine-after $dir/r/g"
                    fi
                fi
                if [ "${10}" -gt 0 ]; then
                    timeout 600 mutool draw -q -c cmyk -A 0 -r 144 -o "$dir/r/ma.pam" "$(printed a)" $p > /dev/null 2>&1
                    timeout 600 mutool draw -q -c cmyk -A 0 -r 144 -o "$dir/r/mb.pam" "$(printed b)" $p > /dev/null 2>&1
                    [ -s "$dir/r/ma.pam" ] && [ -s "$dir/r/mb.pam" ] && again="$again --mupdf $dir/r/ma.pam $dir/r/mb.pam"
                fi
                if [ -n "$again" ]; then
                    rm -f "$dir/r/left.txt"
                    if fine=$("$VX_CORPUS_EFFECT" $again --far-list "$dir/r/left.txt" "$dir/r/a" "$dir/r/b" "$shift" 2> /dev/null); then
                        line=$fine
                        set -- $line
                    fi
                    rm -f "$dir/r/f"* "$dir/r/g"* "$dir/r/m"*.pam "$dir/r/h.png"
                fi
                # The far pixels left (neither faint nor beside a weak edge)
                # judged once more, each on a window of the original drawn
                # 40 times finer (5,760 dpi) that reaches the trap width and
                # a pixel round it: a sliver of a colour thinner than a pixel
                # at 720 dpi shows there, and the trap along its edge is in
                # its place (counted apart as farsliver). At most 32 windows
                # a page; a rotated page is not cut into windows.
                if [ -s "$dir/r/left.txt" ]; then
                    sliver=0
                    while read -r fx fy; do
                        window=$(awk -v x="$fx" -v y="$fy" -v r=$((shift + 1)) \
                            'BEGIN { printf "%.4f %.4f %.4f %.4f", (x - r) / 2, (y - r) / 2, (x + 1 + r) / 2, (y + 1 + r) / 2 }')
                        rm -f "$dir/r/w"*
                        python3 "$here/scripts/trap-window.py" "$in" "$p" $window "$dir/r/w.pdf" 2> /dev/null || continue
                        timeout 600 gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -r5760 -dTextAlphaBits=1 \
                            -dGraphicsAlphaBits=1 -sCompression=none -sOutputFile="$dir/r/w.tif" "$dir/r/w.pdf" > /dev/null 2>&1
                        [ "$("$VX_CORPUS_EFFECT" --edge "$dir/r/w" 2> /dev/null)" = "edge 1" ] && sliver=$((sliver + 1))
                    done < <(head -n 32 "$dir/r/left.txt")
                    rm -f "$dir/r/w"* "$dir/r/left.txt"
                    line="$line farsliver $sliver"
                    set -- $line
                fi
                if [ "${20}" = 0 ]; then
                    # No colour boundary: MuPDF's drawing must not change either.
                    same=differs
                    timeout 600 mutool draw -q -c cmyk -A 0 -r 144 -o "$dir/r/a.pam" "$(printed a)" $p > /dev/null 2>&1
                    timeout 600 mutool draw -q -c cmyk -A 0 -r 144 -o "$dir/r/b.pam" "$(printed b)" $p > /dev/null 2>&1
                    if [ -s "$dir/r/a.pam" ] && cmp -s "$dir/r/a.pam" "$dir/r/b.pam"; then
                        same=same
                    elif [ -s "$dir/r/a.pam" ] && [ -s "$dir/r/b.pam" ] &&
                        m=$("$VX_CORPUS_EFFECT" "$dir/r/a.pam" "$dir/r/b.pam" "$shift" 2> /dev/null); then
                        # Only ink added under full black (black set to
                        # overprint), as Ghostscript's plates may show too.
                        set -- $m
                        [ "${18}" -gt 0 ] && [ "${18}" = "${29}" ] && same=underblack
                        set -- $line
                    fi
                    line="$line mutool $same"
                fi
                echo "effect $p $line" >> "$dir/result"
                if [ "${22}" -gt "$worst" ]; then
                    worst=${22}
                    find "$dir" -maxdepth 1 -name 'worst-page-*.png' -delete
                    mv "$dir/r/page.png" "$dir/worst-page-$p.png"
                fi
            fi
            rm -f "$dir/r/"*
        done
        rm -rf "$dir/r"
    fi
    if [ "${VX_CORPUS_RENDER:-1}" = 0 ] || [ -n "${VX_CORPUS_TRAP:-}" ] || [ -n "${VX_CORPUS_SEP:-}" ]; then
        [ -n "${VX_CORPUS_KEEP:-}" ] || rm -f "$dir/out.pdf" "$dir/cmyk.pdf" "$dir/sa.pdf" "$dir"/printed-?.pdf
        exit 0
    fi
    # Pages that were rewritten.
    pages=$(awk -F'\t' '$1=="step" && $2=="rewrite" && $4=="ok" {print $3}' "$dir/steps")
    mkdir -p "$dir/r"
    for renderer in pdftoppm mutool; do
        for side in a b; do
            file=$in
            [ $side = b ] && file=$dir/out.pdf
            if [ $renderer = pdftoppm ]; then
                timeout 600 pdftoppm -r 72 -aa no -aaVector no "$file" "$dir/r/$renderer-$side" > /dev/null 2>&1
            else
                timeout 600 mutool draw -q -r 72 -A 0 -o "$dir/r/$renderer-$side-%d.ppm" "$file" > /dev/null 2>&1
            fi
        done
        # pdftoppm pads page numbers to the width of the page count.
        width=1
        if [ $renderer = pdftoppm ]; then
            first=$(cd "$dir/r" && ls | grep -E -- "^$renderer-a-[0-9]+\.ppm$" | head -1)
            [ -n "$first" ] && width=$(( ${#first} - ${#renderer} - 7 ))
        fi
        for p in $pages; do
            a=$(printf '%s/r/%s-a-%0*d.ppm' "$dir" $renderer $width $p)
            b=$(printf '%s/r/%s-b-%0*d.ppm' "$dir" $renderer $width $p)
            if [ ! -f "$a" ] || [ ! -f "$b" ]; then
                echo "render $renderer $p none" >> "$dir/result"
                continue
            fi
            # Equal files are equal pixels; only others are counted.
            if cmp -s "$a" "$b"; then n=0; else n=$("$worker" --compare "$a" "$b"); fi
            echo "render $renderer $p $n" >> "$dir/result"
        done
        rm -f "$dir/r/$renderer-"*
    done
    rm -rf "$dir/r"
    [ -n "${VX_CORPUS_KEEP:-}" ] || rm -f "$dir/out.pdf"
    exit 0
fi

# The summary of a results folder.
summarize() {
    out=$1
    list=$out/inputs
    {
        i=0
        while IFS=$'\t' read -r n f; do
            i=$((i + 1))
            d=$out/files/$i
            sed "s|^|$i\t|" "$d/steps" 2> /dev/null
            sed "s|^|$i\tresult |" "$d/result" 2> /dev/null
            echo "$i	file $f"
        done < "$list"
    } > "$out/all"
    rm -f "$out/worst.list"
    rm -rf "$out/worst"

    awk -F'\t' '
    $2 == "step" {
        key = $3; pages[key] += ($4 > 0); 
        if ($5 == "ok") { ok[key]++; t[key] += $6; if (key == "trap") traps += $7 }
        else if ($5 == "cancelled") { err[key]++; t[key] += $6; codes[$3 " cancelled"]++ } else { err[key]++; t[key] += $7; codes[$3 " " $6]++; if (!(($3 " " $6) in first)) first[$3 " " $6] = $8 " (file " $1 " page " $4 ")" }
        # The trap check: files with pages left as they were, files that failed.
        if (key == "refused" && !($1 in leftfiles)) { leftfiles[$1] = 1; nleft++ }
        if (key == "trap" && $5 == "error" && !($1 in failedfiles)) { failedfiles[$1] = 1; nfailed++ }
    }
    $2 == "pages" { allpages += $3 }
    $2 ~ /^result / {
        split($2, w, " ")
        if (w[2] == "worker") { outcome[w[3]]++; if (w[3] != "ok" && w[3] != "failed") bad[$1] = w[3] }
        if (w[2] == "mutoolclean") { mt += w[4]; mrc[w[3]]++; mran++ }
        if (w[2] == "qpdf") qpdf[w[3]]++
        if (w[2] == "sacopy") sacopyfailed++
        if (w[2] == "plates") {
            drawn = 1; sum = 0; for (k = 4; k <= 7; k++) { if (w[k] < 0) drawn = 0; else sum += w[k] }
            if (!drawn) plateless++
            else if (sum == 0) platesame++
            else { platediffer++; diffs[$1 " page " w[3] " plates"] = w[4] " " w[5] " " w[6] " " w[7] }
        }
        if (w[2] == "effect" && w[4] == "refused") effrefused++
        else if (w[2] == "effect") {
            # w[5] opened, 7 remaining, 9 moved, 11 gapmoved, 13 lost, 15 lostmoved,
            # 17 far, 19 farmoved, 21 changed, 23 boundaries, 25 score, 27 and 28
            # across (opened, remaining),
            effpages++; opened += w[5]; remaining += w[7]; acrossopened += w[27]; acrossremaining += w[28]; moved += w[9]; gapmoved += w[11]; lost += w[13]
            lostmoved += w[15]; far += w[17]; farmoved += w[19]
            # then, by name: lostfaint (of lost, by at most 2/255), underblack
            # (changed pixels where only ink was added under full black, left
            # out of far), farfaint (of far, by at most 2/255 on every plate),
            # farweak (of far and not farfaint, beside a colour edge weaker
            # than 5 %), farfine (far pixels left out), farsliver (of far and
            # neither farfaint nor farweak, beside a colour edge the original
            # drawn at 5,760 dpi shows), apart (gaps opened and remaining
            # between colours the 720-dpi drawing shows apart), thin (gaps
            # opened and remaining where the moved plate inks only a line
            # thinner than half a pixel at 720 dpi), hairline (of thin, those
            # beside a stroke the engine leaves out as too thin), lostgsonly
            # (of lost, what the MuPDF drawings keep; -1: not compared),
            # lostthin (of lost and not lostgsonly, strips narrower than half
            # a pixel), mutool
            mutool = ""; pageblack = 0
            for (k = 29; k < length(w); k++) { if (w[k] == "lostfaint") lostfaint += w[k + 1]; if (w[k] == "underblack") pageblack = w[k + 1]; if (w[k] == "farfaint") farfaint += w[k + 1]; if (w[k] == "farweak") farweak += w[k + 1]; if (w[k] == "farfine") farfine += w[k + 1]; if (w[k] == "farsliver") farsliver += w[k + 1]; if (w[k] == "apart") { apartopened += w[k + 1]; apartremaining += w[k + 2] } if (w[k] == "thin") { thinopened += w[k + 1]; thinremaining += w[k + 2] } if (w[k] == "hairline") { hairopened += w[k + 1]; hairremaining += w[k + 2] } if (w[k] == "lostgsonly") { if (w[k + 1] >= 0) lostgsonly += w[k + 1]; else lostuncompared++ } if (w[k] == "lostthin") lostthin += w[k + 1]; if (w[k] == "mutool") mutool = w[k + 1] }
            underblack += pageblack; if (pageblack > 0) blackpages++
            if (w[5] > 0) { gappages++; if (w[7] <= 0.05 * w[5]) gapwell++ }
            if (w[13] > 0) lostpages++
            if (w[17] > 0) farpages++
            if (w[25] > 0) scores[$1 " page " w[3]] = w[25] " (gap " w[5] " -> " w[7] ", lost " w[13] ", far " w[17] ")"
            # A page whose every changed pixel is one drawn one pixel over
            # (a glyph Ghostscript places a pixel apart when a text run is
            # split into words) is counted apart from the other changes.
            if (w[23] == 0) {
                plainpages++
                if (w[21] == 0 && mutool == "same") plainsame++
                else if (w[21] == w[9] && mutool == "same") plainmoved++
                else if (pageblack > 0 && w[21] <= w[9] + pageblack && (mutool == "same" || mutool == "underblack")) plainblack++
                else plaindiffer[$1 " page " w[3]] = w[21] " gs pixels, mutool " mutool
            }
        }
        if (w[2] == "render") {
            if (w[5] == "none") norender[w[3]]++
            else if (w[5] == 0) same[w[3]]++
            else { differ[w[3]]++; diffs[$1 " page " w[4] " " w[3]] = w[5] }
        }
    }
    $2 ~ /^file / { name[$1] = substr($2, 6) }
    END {
        ran = 0; for (o in outcome) ran += outcome[o]
        printf "\nfiles: %d (%d run), pages: %d\n", length(name), ran, allpages
        printf "worker outcomes:"; for (o in outcome) printf " %s %d", o, outcome[o]; printf "\n"
        printf "\n%-10s %8s %8s %10s %10s\n", "step", "ok", "errors", "seconds", "pages/s"
        n = split(separating ? "open separate save" : trapping ? "trap refused" : "open page parse0 parse3 elements flatten rewrite save", order, " ")
        for (i = 1; i <= n; i++) { s = order[i]; printf "%-10s %8d %8d %10.2f %10.1f\n", s, ok[s], err[s], t[s], (t[s] > 0 && s != "open" && s != "save") ? (ok[s] + err[s]) / t[s] : 0 }
        # Files of a run stopped early that never came to it are not counted.
        printf "%-10s %8d %8d %10.2f %10.1f\n", "mutool -s", mrc[0], mran - mrc[0], mt, (mt > 0 ? allpages / mt : 0)
        if (trapping) printf "traps made: %d; pages left as they were: %d\n", traps, err["refused"]
        if (trapping) printf "files with pages left as they were: %d; files that failed (nothing saved): %d\n", nleft, nfailed
        if (effpages || effrefused) {
            printf "\ntrap effect over %d pages (%d refused, left out; each process plate shifted by the trap width four ways):\n", effpages, effrefused
            printf "  colour gap: %d pixels before, %d after: %.1f %% closed; pages with gaps %d, of them closed >= 95 %%: %d\n", opened, remaining, opened ? 100.0 * (opened - remaining) / opened : 100, gappages, gapwell
            printf "  of them across a third colour narrower than the trap width (the two colours do not meet; no trap of theirs reaches over it): %d before, %d after\n", acrossopened, acrossremaining
            printf "  of them between colours the original drawn at 720 dpi shows apart (a slit of paper or of a third colour narrower than a pixel at 144 dpi lies between them: no boundary, no trap): %d before, %d after\n", apartopened, apartremaining
            printf "  of them where the plate that moved inks the pixel only by a line the original drawn at 720 dpi shows thinner than 0.3 pt (drawn a pixel wide at 144 dpi; a trap of such a line lies within it, and a stroke thinner than the engine'"'"'s precision is not trapped): %d before, %d after\n", thinopened, thinremaining
            printf "    of them beside a stroke the engine leaves out as too thin to trap (thinner than its precision, 0.03 pt; scripts/hairlines.js): %d before, %d after\n", hairopened, hairremaining
            meetopened = opened - acrossopened - apartopened - thinopened; meetremaining = remaining - acrossremaining - apartremaining - thinremaining
            printf "  the gaps where the colours meet: %d before, %d after: %.1f %% closed\n", meetopened, meetremaining, meetopened ? 100.0 * (meetopened - meetremaining) / meetopened : 100
            meetopened += thinopened - hairopened; meetremaining += thinremaining - hairremaining
            printf "  the same, counting the gaps of lines thinner than 0.3 pt but not those of strokes the engine leaves out: %d before, %d after: %.1f %% closed\n", meetopened, meetremaining, meetopened ? 100.0 * (meetopened - meetremaining) / meetopened : 100
            printf "  drawn one pixel over: %d pixels; gap pixels beside them left out: %d, lost %d, far %d\n", moved, gapmoved, lostmoved, farmoved
            printf "  ink lost: %d plate pixels on %d pages; of them by at most 2/255 (under 1 %% tint: rounding of trap content to 8-bit samples or of the renderer): %d; lost under Ghostscript only (MuPDF draws those plate pixels with no less ink after trapping): %d%s; of the others, in a strip narrower than half a pixel (lost on fewer than half of the area of the pixel at 720 dpi: the renderer covers the pixels along the edge of a path by another rule than along the edge of a glyph): %d; left: %d\n", lost, lostpages, lostfaint, lostgsonly, lostuncompared ? sprintf(" (%d pages not compared: MuPDF drew them at another size)", lostuncompared) : "", lostthin, lost - lostgsonly - lostthin
            printf "  changed farther than the trap width + 1 px from every colour edge: %d pixels on %d pages; of them by at most 2/255 on every plate (rounding of the renderer): %d; beside a colour edge weaker than 5 %% (every plate that changed took a value the original has within the trap width + 1 px, as a trap between two steps of two blends does): %d; of the others, beside a colour edge the original drawn at 5,760 dpi shows (a sliver of a colour thinner than a pixel at 720 dpi): %d; left: %d; not counted in far, near a colour edge of the original at 720 dpi (a slit or a gap between lines narrower than a pixel at 144 dpi): %d\n", far, farpages, farfaint, farweak, farsliver, far - farfaint - farweak - farsliver, farfine
            printf "  ink added under full black only (black set to overprint keeps the colours below it, which no press shows), left out of far: %d pixels on %d pages\n", underblack, blackpages
            printf "  pages without colour boundaries: %d, identical under Ghostscript and MuPDF: %d; changed only by pixels drawn one pixel over (MuPDF identical): %d; only by those and ink added under full black (MuPDF identical or changed only by such ink): %d\n", plainpages, plainsame, plainmoved, plainblack
            # The other changed pages, most pixels first.
            for (shown = 0; shown < 10; shown++) {
                best = ""; for (d in plaindiffer) if (best == "" || plaindiffer[d] + 0 > plaindiffer[best] + 0) best = d
                if (best == "") break
                split(best, p, " "); printf "    changed: %s: %s  %s\n", best, plaindiffer[best], name[p[1]]
                delete plaindiffer[best]
            }
            if (length(plaindiffer)) printf "    (%d more)\n", length(plaindiffer)
            printf "  worst pages (score: remaining gap + lost + far pixels):\n"
            for (k = 0; k < 5; k++) {
                best = ""; for (d in scores) if (best == "" || scores[d] + 0 > scores[best] + 0) best = d
                if (best == "") break
                split(best, p, " "); printf "    %s: %s  %s\n", best, scores[best], name[p[1]]
                print best >> worstlist
                delete scores[best]
            }
        }
        if (sacopyfailed) printf "files taken as they were, their copy stating stroke adjustment off failed: %d\n", sacopyfailed
        printf "\nqpdf --check of the copies:"; for (q in qpdf) printf " %s %d", q, qpdf[q]; printf "\n"
        if (separating) printf "plates against mutool: same %d differ %d not drawn %d\n", platesame, platediffer, plateless
        else printf "renderings: pdftoppm same %d differ %d not drawn %d; mutool same %d differ %d not drawn %d\n", same["pdftoppm"], differ["pdftoppm"], norender["pdftoppm"], same["mutool"], differ["mutool"], norender["mutool"]
        printf "\nerror codes (step code: count, first message):\n"
        for (c in codes) printf "  %s: %d  %s\n", c, codes[c], first[c]
        printf "\ncrashes, time-outs and sanitizer reports:\n"
        for (f in bad) printf "  %s: %s\n", bad[f], name[f]
        printf "\npages that differ (file page renderer: pixels, or plates: pixels of C M Y K):\n"
        for (d in diffs) { split(d, p, " "); printf "  %s: %s  %s\n", d, diffs[d], name[p[1]] }
    }' worstlist="$out/worst.list" trapping="$([ -f "$out/trap" ] && echo 1 || echo 0)" separating="$([ -f "$out/sep" ] && echo 1 || echo 0)" "$out/all" | tee "$out/summary"
    # The pictures of the worst pages (each file keeps its worst page's).
    if [ -s "$out/worst.list" ]; then
        mkdir -p "$out/worst"
        rank=0
        while read -r i _ p; do
            rank=$((rank + 1))
            picture=$out/files/$i/worst-page-$p.png
            [ -f "$picture" ] && cp "$picture" "$out/worst/$rank-file-$i-page-$p.png"
        done < "$out/worst.list"
        echo "pictures of the worst pages (original, trapped, difference): $out/worst" | tee -a "$out/summary"
    fi
}

if [ "${1:-}" = "--summary" ]; then
    summarize "$2"
    exit 0
fi

for tool in qpdf pdftoppm mutool bc; do
    command -v $tool > /dev/null || { echo "corpus-check: $tool is needed" >&2; exit 2; }
done

case "${VX_CORPUS_TRAP:-}" in
    "") target=vx_corpus_check folder=bench/CorpusCheck ;;
    on | off) target=vxtrap folder=apps/vxtrap ;;
    *) echo "corpus-check: VX_CORPUS_TRAP is off or on" >&2; exit 2 ;;
esac
if [ -n "${VX_CORPUS_SEP:-}" ]; then
    [ -n "${VX_CORPUS_TRAP:-}" ] && { echo "corpus-check: VX_CORPUS_SEP or VX_CORPUS_TRAP, not both" >&2; exit 2; }
    target=vx_sep_check folder=bench/CorpusCheck
fi
if [ $# -ge 1 ] && [ ! -e "$1" ]; then
    echo "corpus-check: $1: no such folder or list" >&2
    exit 1
fi
build=${VX_CORPUS_BUILD:-$here/build/release}
worker=$build/$folder/$target
VX_CORPUS_EFFECT=$build/bench/CorpusCheck/vx_trap_effect
targets=$target
[ -n "${VX_CORPUS_TRAP:-}" ] && [ -n "${VX_CORPUS_WIDTH:-}" ] && [ ! -x "$VX_CORPUS_EFFECT" ] && targets="$targets vx_trap_effect"
if [ ! -x "$worker" ] || [ "$targets" != "$target" ]; then
    [ -f "$build/build.ninja" ] || cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null || exit 2
    cmake --build "$build" -j"${VX_JOBS:-3}" --target $targets || exit 2
fi
out=${VX_CORPUS_OUT:-${TMPDIR:-/tmp}/vx-corpus-check}
rm -rf "$out"
mkdir -p "$out/files"
[ -n "${VX_CORPUS_TRAP:-}" ] && echo "${VX_CORPUS_TRAP}" > "$out/trap"
[ -n "${VX_CORPUS_SEP:-}" ] && echo 1 > "$out/sep"

list=$out/inputs
if [ $# -ge 1 ] && [ -f "$1" ]; then
    cp "$1" "$list.all"
elif [ $# -ge 1 ]; then
    find "$1" -type f -iname '*.pdf' | sort > "$list.all"
else
    packages="texlive-pictures-doc texlive-pstricks-doc"
    if ! dpkg -s $packages > /dev/null 2>&1; then
        apt-get update > /dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $packages > /dev/null || exit 2
    fi
    dpkg -L $packages | grep -i '\.pdf$' | sort > "$list.all"
    # The trap check also takes generated artwork, pages of the kinds that
    # show how traps go right or wrong.
    if [ -n "${VX_CORPUS_TRAP:-}" ]; then
        python3 "$here/scripts/make-trap-artwork.py" "$out/artwork" > "$list.artwork" || exit 2
        cat "$list.all" >> "$list.artwork"
        mv "$list.artwork" "$list.all"
    fi
fi

# The files to take, with their page counts (qpdf); damaged files count 0.
limit=${VX_CORPUS_PAGES:-0}
total=0
: > "$list"
while read -r f; do
    [ -f "$f" ] || continue
    n=$(qpdf --show-npages "$f" 2> /dev/null || echo 0)
    printf '%s\t%s\n' "$n" "$f" >> "$list"
    total=$((total + n))
    if [ "$limit" -gt 0 ] && [ $total -ge "$limit" ]; then break; fi
done < "$list.all"
echo "corpus-check: $(wc -l < "$list") files, $total pages, results in $out"

export VX_CORPUS_TIMEOUT VX_CORPUS_PAGE_TIME VX_CORPUS_CMYK VX_CORPUS_SA VX_CORPUS_RENDER VX_CORPUS_TRAP VX_CORPUS_SEP VX_CORPUS_WIDTH VX_CORPUS_KEEP VX_CORPUS_EFFECT
i=0
while IFS=$'\t' read -r n f; do
    i=$((i + 1))
    printf '%s\0%s\0' "$f" "$out/files/$i"
done < "$list" | xargs -0 -n 2 -P "${VX_CORPUS_JOBS:-2}" bash "$0" --one "$worker"
summarize "$out"
