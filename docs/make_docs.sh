#!/usr/bin/env bash
# Makes the README's pictures with the program itself: the editor's screen after the
# first-picture key script, and the page latex + dvipdfmx print from the file it saved.
# Usage: make_docs.sh VELDOR_BINARY   (run by `make docs`)
set -euo pipefail
veldor=$(realpath "$1")
docs=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work"
"$veldor" --keys="$docs/first-picture.keys"
cat >doc.tex <<'TEX'
\documentclass{article}
\pagestyle{empty}
\begin{document}
\input{SAMPLE.FIG}
\end{document}
TEX
latex -interaction=batchmode doc.tex >/dev/null
dvipdfmx -q doc.dvi
# The picture's area of the page: the text block's corner is 1 in + \oddsidemargin, 1 in +
# \topmargin + \headheight + \headsep from the page's; the picture reaches 6 in across.
pdftoppm -r 100 -png -singlefile -x 190 -y 180 -W 460 -H 230 doc.pdf printed

cp screenshot.png "$docs/screenshot.png"
cp printed.png "$docs/printed.png"
echo "wrote docs/screenshot.png and docs/printed.png"
