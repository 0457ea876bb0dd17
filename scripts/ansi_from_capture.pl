#!/usr/bin/perl
# Turns a tmux capture (capture-pane -p -e) into the ANSI screen ansilove draws: every line
# placed by a cursor move, as a full 80-column line followed by a line feed would be drawn
# twice, and every colour change spelled as ANSI.SYS knows it (bright as bold, no 90-97).
# The text stays UTF-8; iconv makes it code page 437.
use strict;
use warnings;

my ($foreground, $background, $bold) = (7, 0, 0);

sub colours {
  for my $code (split /;/, $_[0] eq '' ? '0' : $_[0]) {
    if    ($code == 0)                   { ($foreground, $background, $bold) = (7, 0, 0) }
    elsif ($code == 1)                   { $bold = 1 }
    elsif ($code == 22)                  { $bold = 0 }
    elsif ($code >= 30 && $code <= 37)   { $foreground = $code - 30 }
    elsif ($code == 39)                  { $foreground = 7 }
    elsif ($code >= 90 && $code <= 97)   { $foreground = $code - 90 + 8 }
    elsif ($code >= 40 && $code <= 47)   { $background = $code - 40 }
    elsif ($code == 49)                  { $background = 0 }
    elsif ($code >= 100 && $code <= 107) { $background = $code - 100 + 8 }
  }
  my $shown = $foreground | ($bold ? 8 : 0);
  # A bright background is blink, which ansilove -i draws as iCE colour.
  return "\e[0" . ($shown > 7 ? ';1' : '') . ';' . (30 + ($shown & 7)) .
         ($background > 7 ? ';5' : '') . ';' . (40 + ($background & 7)) . 'm';
}

my $row = 0;
while (my $line = <STDIN>) {
  chomp $line;
  ++$row;
  $line =~ s/\e\[([0-9;]*)m/colours($1)/ge;
  print "\e[${row};1H$line";
}
