#!/usr/bin/env bash
# The libraries' links as the build declares them: the picture docs/architecture.svg (from
# docs/architecture.dot) and the table of links in docs/ARCHITECTURE.md.
#
#   ./scripts/architecture.sh          writes docs/architecture.dot, renders it to
#                                      docs/architecture.svg with graphviz's dot, and rewrites
#                                      the table of links in docs/ARCHITECTURE.md
#   ./scripts/architecture.sh --check  fails when docs/ show other links than the build
#                                      declares, or when the links go round in a circle
#                                      (CTest's tst_architecture)
#
# What a file may include is the compiler's to refuse (each library's include root holds only
# its own headers, cmake/IncludeRoots.cmake); this only keeps the documents true. It reads the
# target graph that `cmake --graphviz` writes for a configuration of this tree made for the
# purpose in a temporary folder. $CMAKE and $CMAKE_GENERATOR choose the cmake and its generator.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
mode=write
case "${1:-}" in
    "") ;;
    --check) mode=check ;;
    *)
        echo "usage: $0 [--check]" >&2
        exit 2
        ;;
esac
dot_file=$top/docs/architecture.dot
svg_file=$top/docs/architecture.svg
doc_file=$top/docs/ARCHITECTURE.md

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)\nset(GRAPHVIZ_GENERATE_DEPENDERS FALSE)\n' \
    >"$work/CMakeGraphVizOptions.cmake"
if ! "${CMAKE:-cmake}" -S "$top" -B "$work" -G "${CMAKE_GENERATOR:-Ninja}" \
    -DK8055_BUILD_TESTS=OFF -DK8055_BUILD_BENCH=OFF --graphviz="$work/targets.dot" \
    >"$work/configure.log" 2>&1; then
    cat "$work/configure.log" >&2
    exit 1
fi

# The program's libraries: the static libraries of src/, k8055_<folder> each.
declare -A folder
while read -r name; do
    [ -d "$top/src/${name#k8055_}" ] && folder[$name]=src/${name#k8055_}
done < <(sed -nE 's/^ *"node[0-9]+" \[ label = "(k8055_[^"]+)", shape = octagon \];$/\1/p' \
    "$work/targets.dot")

# The links, "from to public|private", without the build's helpers (moc, rcc, warnings,
# resources).
sed -nE 's#^ *"node[0-9]+" -> "node[0-9]+" *(\[ style = ([a-z]+) \])? *// (.+) -> (.+)$#\3 \4 \2#p' \
    "$work/targets.dot" |
    awk '$3 == "" { print $1, $2, "public" } $3 == "dotted" { print $1, $2, "private" }' |
    grep -Ev ' (Qt6::moc|Qt6::rcc|k8055_warnings|[^ ]*_resources_[0-9]+) ' | sort -u \
    >"$work/links"
declare -A links
while read -r from to visibility; do
    links[$from]+="$to "
done <"$work/links"

status=0
if [ $mode = check ]; then
    # No circle: CMake would link static libraries that need each other, layers or not, and
    # each would see the other's headers.
    for target in "${!folder[@]}"; do
        reach=" " queue=(${links[$target]:-})
        while [ ${#queue[@]} -gt 0 ]; do
            next=${queue[0]}
            queue=("${queue[@]:1}")
            case "$reach" in *" $next "*) continue ;; esac
            reach+="$next "
            queue+=(${links[$next]:-})
        done
        case "$reach" in *" $target "*)
            echo "$target links itself through the libraries it links" >&2
            status=1
            ;;
        esac
    done
fi

# The picture: the program's libraries and the program, with the Qt modules they link. Solid
# arrows: a header of the library shows the other (PUBLIC); dashed: only its sources use it
# (PRIVATE).
shown() {
    case "$1" in
        k8055panel | Qt6::Core | Qt6::Gui | Qt6::Widgets) return 0 ;;
    esac
    [ -n "${folder[$1]:-}" ]
}
{
    echo "// Written by scripts/architecture.sh from the build's target graph (cmake --graphviz):"
    echo "// run it again after changing a library's links."
    echo "digraph architecture {"
    echo "    graph [nodesep = 0.25, ranksep = 0.5];"
    echo "    node [shape = box, style = rounded, fontname = \"Liberation Sans\", fontsize = 11];"
    echo "    edge [arrowsize = 0.6];"
    echo "    \"k8055panel\" [shape = ellipse];"
    # The Qt modules in one row at the bottom.
    echo "    subgraph qt {"
    echo "        rank = sink;"
    for qt in Qt6::Core Qt6::Gui Qt6::Widgets; do
        echo "        \"$qt\" [style = \"rounded,dashed\"];"
    done
    echo "    }"
    while read -r from to visibility; do
        shown "$from" && shown "$to" || continue
        if [ "$visibility" = public ]; then
            echo "    \"$from\" -> \"$to\";"
        else
            echo "    \"$from\" -> \"$to\" [style = dashed];"
        fi
    done <"$work/links"
    echo "}"
} >"$work/architecture.dot"

# The table of links in ARCHITECTURE.md, the libraries from the bottom up.
names_of() {
    local ours="" qt="" dep
    for dep in $1; do
        case "$dep" in
            Qt6::*) qt+="Qt ${dep#Qt6::}, " ;;
            *) ours+="${dep#k8055_}, " ;;
        esac
    done
    ours+=$qt
    echo "${ours%, }"
}
depth() {
    local best=0 dep d
    for dep in ${links[$1]:-}; do
        [ -n "${folder[$dep]:-}" ] || continue
        d=$(($(depth "$dep") + 1))
        [ $d -gt $best ] && best=$d
    done
    echo $best
}
{
    echo "<!-- The table of links: written by scripts/architecture.sh, checked by tst_architecture. -->"
    echo "| library | folder | its headers show it, so its users get it too (PUBLIC) | only its sources use it (PRIVATE) |"
    echo "|---|---|---|---|"
    for target in "${!folder[@]}"; do
        echo "$(depth "$target") $target"
    done | sort -k1,1n -k2 | while read -r _ target; do
        public=$(awk -v t="$target" '$1 == t && $3 == "public" { print $2 }' "$work/links" |
            while read -r dep; do if shown "$dep"; then echo "$dep"; fi; done | tr '\n' ' ')
        private=$(awk -v t="$target" '$1 == t && $3 == "private" { print $2 }' "$work/links" |
            while read -r dep; do if shown "$dep"; then echo "$dep"; fi; done | tr '\n' ' ')
        public=$(names_of "$public")
        private=$(names_of "$private")
        echo "| \`$target\` | \`${folder[$target]}/\` | ${public:-the standard library only} | ${private:-} |"
    done
    echo "<!-- End of the table of links. -->"
} >"$work/table.md"

# ARCHITECTURE.md with the table put in place of the old one.
if ! grep -q '^<!-- The table of links' "$doc_file" ||
    ! grep -q '^<!-- End of the table of links' "$doc_file"; then
    echo "architecture: ${doc_file#$top/} has lost the marks around its table of links" >&2
    exit 1
fi
awk -v table="$work/table.md" '
    /^<!-- The table of links/ { while ((getline line < table) > 0) print line; skip = 1; next }
    /^<!-- End of the table of links/ { skip = 0; next }
    !skip { print }' "$doc_file" >"$work/ARCHITECTURE.md"

if [ $mode = write ]; then
    cp "$work/architecture.dot" "$dot_file"
    cp "$work/ARCHITECTURE.md" "$doc_file"
    if ! command -v dot >/dev/null 2>&1; then
        echo "architecture: graphviz's dot is missing (./scripts/setup.sh --test installs it)" >&2
        exit 1
    fi
    dot -Tsvg "$dot_file" -o "$svg_file"
    echo "architecture: wrote ${dot_file#$top/}, ${svg_file#$top/} and the table in ${doc_file#$top/}"
    exit 0
fi

# The arrows of a dot file or of its SVG rendering, "from->to" each.
arrows_of_dot() { sed -nE 's/^ *"([^"]+)" -> "([^"]+)".*/\1->\2/p' "$1" | sort; }
arrows_of_svg() { sed -nE 's/.*<title>(.+)&#45;&gt;(.+)<\/title>.*/\1->\2/p' "$1" | sort; }
if ! diff -u "$dot_file" "$work/architecture.dot" >&2; then
    echo "architecture: ${dot_file#$top/} differs from the build's links; run scripts/architecture.sh" >&2
    status=1
elif ! diff -u <(arrows_of_dot "$dot_file") <(arrows_of_svg "$svg_file") >&2; then
    echo "architecture: ${svg_file#$top/} shows other arrows than ${dot_file#$top/}; run scripts/architecture.sh" >&2
    status=1
fi
if ! diff -u "$doc_file" "$work/ARCHITECTURE.md" >&2; then
    echo "architecture: the table of links in ${doc_file#$top/} differs from the build's; run scripts/architecture.sh" >&2
    status=1
fi
exit $status
