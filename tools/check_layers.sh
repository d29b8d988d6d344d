#!/bin/sh
# The source folders stand in layers; a folder includes only itself and the folders below it:
#   platform < shell < store < printing, masterdata < finance < documents < app, tools
# (printing and masterdata know nothing of each other). Prints every include that breaks the
# order and fails when there is one.
cd "$(dirname "$0")/../src" || exit 2

allowed() {
    case "$1" in
        platform)   echo "platform" ;;
        shell)      echo "platform shell" ;;
        store)      echo "platform shell store" ;;
        printing)   echo "platform shell store printing" ;;
        masterdata) echo "platform shell store masterdata" ;;
        finance)    echo "platform shell store printing masterdata finance" ;;
        documents)  echo "platform shell store printing masterdata finance documents" ;;
        app|tools)  echo "platform shell store printing masterdata finance documents $1" ;;
        *)          echo "" ;;
    esac
}

status=0
for dir in */; do
    dir=${dir%/}
    ok=$(allowed "$dir")
    if [ -z "$ok" ]; then
        echo "check_layers: folder src/$dir has no place in the layers"
        status=1
        continue
    fi
    # Every quoted include that names a folder of src/.
    hits=$(grep -rnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z]+/' "$dir" 2>/dev/null) || continue
    echo "$hits" | while IFS= read -r hit; do
        target=$(printf '%s\n' "$hit" | sed -E 's/.*"([a-z]+)\/$/\1/')
        case " $ok " in
            *" $target "*) ;;
            *) echo "src/${hit%%:#*}: $dir must not include $target/" ;;
        esac
    done
done | {
    found=0
    while IFS= read -r line; do echo "$line"; found=1; done
    exit $found
} || status=1
exit $status
