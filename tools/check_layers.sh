#!/bin/sh
# Two rules of the house, checked in ctest:
#
# 1. The source folders stand in layers; a folder includes only itself and the folders below it:
#      platform < shell < store < printing, masterdata < finance < documents < app, tools
#    (printing and masterdata know nothing of each other). Inside platform, which knows nothing of
#    pharmacies, the parts stand in layers of their own:
#      system, text < database, spreadsheet < widgets < report
#
# 2. Only the store writes the core tables: goods batches (x_spmcb), stock (x_jxcb), document
#    headers and lines (x_djhzb, x_djmxb), money records (x_hkb) and parties (x_khmcb). Outside
#    src/store no statement inserts, replaces, updates or deletes their rows and no grid posts to
#    them. The schema that creates the tables (shell/schema.*) and brings a file made by an
#    earlier version to it at its opening (shell/schemaupgrade.*, which also makes the pinyin
#    keys of goods rows another tool wrote) are the exception. The program's connection refuses
#    such a write at run time unless the store's write scope is open (store/storewrite.h); so
#    outside src/store nothing includes that header or opens the guard's scope. The store's
#    headers take values: none names the query class or the data module.
#
# Prints every include and every write that breaks a rule, and fails when there is one.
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

allowedInPlatform() {
    case "$1" in
        system)      echo "system" ;;
        text)        echo "text" ;;
        database)    echo "system text database" ;;
        spreadsheet) echo "system text spreadsheet" ;;
        widgets)     echo "system text database spreadsheet widgets" ;;
        report)      echo "system text database spreadsheet widgets report" ;;
        *)           echo "" ;;
    esac
}

# Prints "file:line: message" for every quoted include of `pattern` (a sed expression that
# extracts the included folder) in the files under `dir` whose folder is not in `ok`.
checkIncludes() {
    dir=$1 ok=$2 grepPattern=$3 sedPattern=$4 what=$5
    grep -rnoE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"$grepPattern" "$dir" 2>/dev/null |
        while IFS= read -r hit; do
            target=$(printf '%s\n' "$hit" | sed -E "$sedPattern")
            case " $ok " in
                *" $target "*) ;;
                *) echo "src/${hit%%:#*}: $what $target/" ;;
            esac
        done
}

{
    for dir in */; do
        dir=${dir%/}
        ok=$(allowed "$dir")
        if [ -z "$ok" ]; then
            echo "check_layers: folder src/$dir has no place in the layers"
            continue
        fi
        checkIncludes "$dir" "$ok" '[a-z]+/' 's/.*"([a-z]+)\/$/\1/' "$dir must not include"
    done

    for part in platform/*/; do
        part=${part%/}
        name=${part#platform/}
        ok=$(allowedInPlatform "$name")
        if [ -z "$ok" ]; then
            echo "check_layers: folder src/$part has no place in the platform's layers"
            continue
        fi
        checkIncludes "$part" "$ok" 'platform/[a-z]+/' 's/.*"platform\/([a-z]+)\/$/\1/' "platform/$name must not include platform/"
    done
    for file in platform/*.h platform/*.cpp; do
        [ -e "$file" ] && echo "src/$file: the platform's code lives in a folder by purpose"
    done

    # Writes of the core tables outside the store, in SQL text or as a grid's table to post to.
    core='x_(spmcb|jxcb|djhzb|djmxb|hkb|khmcb)\b'
    grep -rnoiE "(insert([[:space:]]+or[[:space:]]+replace)?[[:space:]]+into|replace[[:space:]]+into|update|delete[[:space:]]+from)[[:space:]]+$core|setUpdateTable\([^)]*\"$core" \
        --include='*.cpp' --include='*.h' . |
        grep -vE '^\./(store/|shell/schema\.|shell/schemaupgrade\.)' |
        sed -E 's|^\./([^:]+:[0-9]+):(.*)|src/\1: only the store writes the core tables: \2|'

    # The store takes values: its headers name neither the query class nor the data module (the
    # batch key reads itself from a row and binds itself to a statement, in goodsbatch.h).
    grep -rnoE '\bQuery\b|\bDemoDM\b|\bTDemoDM\b|"platform/database/dbquery\.h"|"shell/datamod\.h"' --include='*.h' store |
        grep -vE '^store/goodsbatch\.h:' |
        sed -E 's|^([^:]+:[0-9]+):(.*)|src/\1: the store takes values, not a query or the data module: \2|'

    # The write scope is the store's: no one else includes its header or opens the guard.
    grep -rnoE '#[[:space:]]*include[[:space:]]+"store/storewrite\.h"|writeGuard\(\)|DbWriteGuard::Scope' \
        --include='*.cpp' --include='*.h' . |
        grep -vE '^\./(store/|shell/datamod\.|platform/database/dbwriteguard\.)' |
        sed -E 's|^\./([^:]+:[0-9]+):(.*)|src/\1: only the store opens the write scope of the core tables: \2|'
} | {
    found=0
    while IFS= read -r line; do echo "$line"; found=1; done
    exit $found
}
