# Completes each line of standard input in an interactive zsh (in a
# pseudo-terminal, with the completion system and kivra-cli's completion
# from FOLDER) and prints what the completion offered, sorted, one line each.
# Usage: zsh -f zsh-complete.zsh FOLDER < lines
zmodload zsh/zpty
zpty shell zsh -f -i
zpty -w shell "PS1='> '; fpath=(${(q)1} \$fpath); autoload -U compinit; compinit -u -D"
# Every match the completion adds is also printed, each on a line of its own.
zpty -w shell '_offers() { compadd() { local -a offered; builtin compadd -O offered "$@"; print -rl -- "" "OFFER:"${^offered} >/dev/tty; builtin compadd "$@"; } }; compprefuncs=(_offers)'
# Waits for the mark printed after what was sent before it.
mark() {
  zpty -w shell "print -r -- END-OF-CASE"
  out=
  local chunk tries=0
  until [[ $out == *END-OF-CASE$'\r'* ]] || ((++tries > 600)); do
    sleep 0.05
    while zpty -rt shell chunk; do out+=$chunk; done
  done
}
mark
while IFS= read -r line; do
  zpty -n -w shell "$line"$'\t'
  # Then the line is dropped and a mark printed, which ends this case.
  zpty -n -w shell $'\C-e\C-u'
  mark
  print -r -- ${(j: :)${(ou)${(M)${(f)${out//$'\r'/}}:#OFFER:*}#OFFER:}}
done
zpty -d shell
