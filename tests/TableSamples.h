#pragma once
// The size-7 table as the builder makes it, in the file format: shared by the tests of
// the table file and of the windows.
inline constexpr const char* Size7File =
    "7\r\n"
    "1 >0 > >@\r\n"
    "2 >1 > >@@\r\n"
    "3 >2 > >@@@\r\n"
    "4 >2 > >@@@@\r\n"
    "5 >3 > >@@@@@\r\n"
    "6 >3 >0 >@@@@@@\r\n"
    "7 >4 >00 >@@@@@@@\r\n";
