// Reads and writes the two save records with the format's reference serialiser, for the tests of
// our codec. Compiled once as "Corvath" (the game's library name, plain fields) and once under
// another library name with automatic properties (-define:AUTO_PROPERTIES), which changes the
// member names the serialiser writes.
//
// Numbers travel as hexadecimal bit patterns and names as hexadecimal UTF-8, so nothing depends on
// the console's culture or encoding.
//
//   write-user FILE COINS_BITS LEVEL STAGE PROGRESS_BITS
//   write-params FILE CAPACITY [NAME_HEX:LEVEL ...]   (a list of that capacity, then one Add each)
//   read-user FILE      prints "user COINS_BITS LEVEL STAGE PROGRESS_BITS"
//   read-params FILE    prints "params SIZE CAPACITY VERSION" then "param NAME_HEX LEVEL" per item
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace org.vandrel.pellmoor.models {
  [Serializable]
  public class UserData {
#if AUTO_PROPERTIES
    public double Coins { get; set; }
    public int Level { get; set; }
    public int Stage { get; set; }
    public float StageProgress { get; set; }
#else
    public double Coins;
    public int Level;
    public int Stage;
    public float StageProgress;
#endif
  }
}

namespace org.vandrel.corvath {
  [Serializable]
  public class ParamData {
#if AUTO_PROPERTIES
    public string Name { get; set; }
    public int Level { get; set; }
#else
    public string Name;
    public int Level;
#endif
  }
}

namespace SaveChecker {
  using org.vandrel.corvath;
  using org.vandrel.pellmoor.models;

  static class Program {
    static string Hex(byte[] bytes) {
      var text = new StringBuilder();
      foreach (byte b in bytes) text.Append(b.ToString("x2"));
      return text.ToString();
    }

    static byte[] FromHex(string hex) {
      var bytes = new byte[hex.Length / 2];
      for (int i = 0; i < bytes.Length; i++) bytes[i] = byte.Parse(hex.Substring(2 * i, 2), NumberStyles.HexNumber);
      return bytes;
    }

    static long Bits(string hex) { return long.Parse(hex, NumberStyles.HexNumber, CultureInfo.InvariantCulture); }

    static void Save(string path, object graph) {
      using (var file = File.Create(path)) new BinaryFormatter().Serialize(file, graph);
    }

    static object Load(string path) {
      using (var file = File.OpenRead(path)) return new BinaryFormatter().Deserialize(file);
    }

    static void WriteUser(string[] args) {
      var user = new UserData();
      user.Coins = BitConverter.Int64BitsToDouble(Bits(args[2]));
      user.Level = int.Parse(args[3], CultureInfo.InvariantCulture);
      user.Stage = int.Parse(args[4], CultureInfo.InvariantCulture);
      user.StageProgress = BitConverter.ToSingle(BitConverter.GetBytes((int)Bits(args[5])), 0);
      Save(args[1], user);
    }

    static void WriteParams(string[] args) {
      var list = new List<ParamData>(int.Parse(args[2], CultureInfo.InvariantCulture));
      for (int i = 3; i < args.Length; i++) {
        string[] parts = args[i].Split(':');
        var param = new ParamData();
        param.Name = Encoding.UTF8.GetString(FromHex(parts[0]));
        param.Level = int.Parse(parts[1], CultureInfo.InvariantCulture);
        list.Add(param);
      }
      Save(args[1], list);
    }

    static void ReadUser(string[] args) {
      var user = (UserData)Load(args[1]);
      Console.WriteLine("user {0:x16} {1} {2} {3:x8}", BitConverter.DoubleToInt64Bits(user.Coins), user.Level, user.Stage,
                        BitConverter.ToInt32(BitConverter.GetBytes(user.StageProgress), 0));
    }

    static void ReadParams(string[] args) {
      var list = (List<ParamData>)Load(args[1]);
      object version = typeof(List<ParamData>).GetField("_version", BindingFlags.NonPublic | BindingFlags.Instance).GetValue(list);
      Console.WriteLine("params {0} {1} {2}", list.Count, list.Capacity, version);
      foreach (ParamData param in list) Console.WriteLine("param {0} {1}", Hex(Encoding.UTF8.GetBytes(param.Name)), param.Level);
    }

    static int Main(string[] args) {
      try {
        switch (args[0]) {
          case "write-user": WriteUser(args); break;
          case "write-params": WriteParams(args); break;
          case "read-user": ReadUser(args); break;
          case "read-params": ReadParams(args); break;
          default: Console.Error.WriteLine("unknown command " + args[0]); return 2;
        }
        return 0;
      } catch (Exception e) {
        Console.Error.WriteLine(e);
        return 1;
      }
    }
  }
}
