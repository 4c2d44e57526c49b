// The translation unit whose compilation makes a kind's precompiled header (see Tervane.cmake).
